#pragma once

// The names under which a study's inputs are set from outside the window
// (fsi-study's --set, the heading of a batch file): every settings-file key,
// plus the two entries the settings file does not keep.

#include "settings/FormState.h"

#include <optional>
#include <string>
#include <string_view>

namespace fsi {

inline constexpr std::string_view kOtherPrKey = "Other PR";  // edtPR
inline constexpr std::string_view kLabelKey = "Label";       // edtLabel

struct StudyInputKey {
    enum class Kind { Setting, OtherPr, Label } kind;
    int setting = -1;  // index into kSettingKeys for Kind::Setting
    bool operator==(const StudyInputKey&) const = default;
    // The key as the user should read it in a message.
    std::string_view Name() const;
};

// Matched as the settings file matches its keys: letter case and blanks
// around the name do not matter.
std::optional<StudyInputKey> FindStudyInputKey(std::string_view name);

// Sets one input from its text: text keys take it as typed in the window,
// whole-number and flag keys take a decimal or hexadecimal ($, 0x) number.
// Throws fsi::Error when such a number is not one.
void ApplyStudyInput(FormState& form, StudyInputKey key, std::string value);

// "KEY=VALUE", as fsi-study's --set takes it. Throws fsi::Error for a text
// without "=", an unknown key or a value the key does not take.
void ApplyStudyAssignment(FormState& form, std::string_view assignment);

}  // namespace fsi
