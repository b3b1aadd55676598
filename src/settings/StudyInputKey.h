#pragma once

// The names under which a study's inputs are set from outside the window
// (fsi-study's --set, the heading of a batch file): every settings-file key,
// the key of every other catalogue input that has one, and, for each input
// with a key, two aliases taken from its catalogue row: the caption its
// messages use ("E comfort (S9) (dBµV/m)") and that caption without its
// unit ("E comfort"). No name may name two inputs; the build checks it.

#include "settings/FormState.h"
#include "settings/SettingsModel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {

struct StudyInputKey {
    const SettingKey* key = nullptr;  // in kSettingKeys or kInputKeysOutsideTheFile
    bool operator==(const StudyInputKey&) const = default;
    // The key as the user should read it in a message.
    std::string_view Name() const { return key->name; }
    // A decimal or whole-number entry, whose text may be a number with a
    // decimal comma in a file that separates its fields with ";".
    bool TakesNumber() const
    {
        if (!key->HoldsInput() || key->choice >= 0) return false;
        const InputKind kind = key->Input().kind;
        return kind == InputKind::Decimal || kind == InputKind::Whole;
    }
};

// A caption without the parenthesised parts at its end, the unit among
// them: "E comfort (S9) (dBµV/m)" gives "E comfort", "Wanted Hant (m)"
// gives "Wanted Hant", "Apply PR" stays itself.
constexpr std::string_view CaptionWithoutUnit(std::string_view caption)
{
    for (;;) {
        while (!caption.empty() && (caption.back() == ' ' || caption.back() == '\t')) caption.remove_suffix(1);
        if (caption.empty() || caption.back() != ')') return caption;
        const auto open = caption.rfind('(');
        if (open == std::string_view::npos || open == 0) return caption;
        caption = caption.substr(0, open);
    }
}

// The aliases of a catalogue input: its caption and the caption without the
// unit (the same text twice when it has none). Inputs without a key have none.
constexpr std::array<std::string_view, 2> InputAliases(const InputRow& row)
{
    if (row.key.empty()) return {};
    return {row.caption, CaptionWithoutUnit(row.caption)};
}

// Matched as the settings file matches its keys: letter case and blanks
// around the name do not matter. A key is found before an alias.
std::optional<StudyInputKey> FindStudyInputKey(std::string_view name);

// The key of the input whose key or alias is nearest to `name` by the edit
// distance (letters compared without regard to case; the words of both may
// stand in any order), for a message about a name that is none.
std::string_view NearestStudyInputKey(std::string_view name);

// Sets one input from its text: text keys take it as typed in the window,
// whole-number and flag keys take a decimal or hexadecimal ($, 0x) number.
// Throws fsi::Error when such a number is not one.
void ApplyStudyInput(FormState& form, StudyInputKey key, std::string value);

// "KEY=VALUE", as fsi-study's --set takes it. Throws fsi::Error for a text
// without "=", an unknown key or a value the key does not take.
void ApplyStudyAssignment(FormState& form, std::string_view assignment);

}  // namespace fsi
