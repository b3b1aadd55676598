#include "settings/StudyInputKey.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsModel.h"

namespace fsi {

std::optional<StudyInputKey> FindStudyInputKey(std::string_view name)
{
    if (const auto index = FindSettingKey(name)) return StudyInputKey{&kSettingKeys[*index]};
    for (const SettingKey& key : kInputKeysOutsideTheFile)
        if (SameIniName(key.name, name)) return StudyInputKey{&key};
    return std::nullopt;
}

void ApplyStudyInput(FormState& form, StudyInputKey input, std::string value)
{
    const SettingKey& key = *input.key;
    if (key.kind == SettingKind::Text) {
        ApplySettingText(form, key, std::move(value));
        return;
    }
    const auto number = ParseProfileInt(value);
    if (!number)
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(key.name) + "' is not a whole number");
    // A choice typed here is meant as one: an index past the choices is an
    // error, not the settings file's quiet nearest choice.
    const int choices = SettingChoiceCount(key);
    if (choices > 0 && (*number < 0 || *number >= choices)) {
        std::string allowed;
        for (int i = 0; i < choices; ++i) allowed += (i == 0 ? "" : i + 1 == choices ? " or " : ", ") + FormatWhole(i);
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(key.name) + "' must be " + allowed);
    }
    ApplySettingNumber(form, key, *number);
}

void ApplyStudyAssignment(FormState& form, std::string_view assignment)
{
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos) throw Error("--set needs KEY=VALUE, got '" + EchoText(assignment) + "'");
    const std::string_view key = assignment.substr(0, eq);
    const auto input = FindStudyInputKey(key);
    if (!input) throw Error("Unknown key '" + EchoText(key) + "' (see --help for the keys)");
    ApplyStudyInput(form, *input, std::string(assignment.substr(eq + 1)));
}

}  // namespace fsi
