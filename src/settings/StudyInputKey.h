#pragma once

// The names under which a study's inputs are set from outside the window
// (fsi-study's --set, the heading of a batch file): every settings-file key,
// and the key of every other catalogue input that has one ("Other PR",
// "Label").

#include "settings/FormState.h"
#include "settings/SettingsModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace fsi {

struct StudyInputKey {
    const SettingKey* key = nullptr;  // in kSettingKeys or kInputKeysOutsideTheFile
    bool operator==(const StudyInputKey&) const = default;
    // The key as the user should read it in a message.
    std::string_view Name() const { return key->name; }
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
