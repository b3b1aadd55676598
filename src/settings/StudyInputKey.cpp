#include "settings/StudyInputKey.h"

#include "common/Error.h"
#include "settings/IniFile.h"
#include "settings/SettingsModel.h"

namespace fsi {

std::string_view StudyInputKey::Name() const
{
    switch (kind) {
        case Kind::OtherPr: return kOtherPrKey;
        case Kind::Label: return kLabelKey;
        case Kind::Setting: break;
    }
    return kSettingKeys[setting].name;
}

std::optional<StudyInputKey> FindStudyInputKey(std::string_view name)
{
    if (SameIniName(name, kOtherPrKey)) return StudyInputKey{StudyInputKey::Kind::OtherPr};
    if (SameIniName(name, kLabelKey)) return StudyInputKey{StudyInputKey::Kind::Label};
    if (const auto index = FindSettingKey(name)) return StudyInputKey{StudyInputKey::Kind::Setting, *index};
    return std::nullopt;
}

void ApplyStudyInput(FormState& form, StudyInputKey key, std::string value)
{
    switch (key.kind) {
        case StudyInputKey::Kind::OtherPr: form.study.edtPR = std::move(value); return;
        case StudyInputKey::Kind::Label: form.study.edtLabel = std::move(value); return;
        case StudyInputKey::Kind::Setting: break;
    }
    if (kSettingKeys[key.setting].kind == SettingKind::Text) {
        ApplySettingText(form, key.setting, std::move(value));
        return;
    }
    const auto number = ParseProfileInt(value);
    if (!number)
        throw Error("Value '" + value + "' of key '" + std::string(kSettingKeys[key.setting].name) +
                    "' is not a whole number");
    ApplySettingNumber(form, key.setting, *number);
}

void ApplyStudyAssignment(FormState& form, std::string_view assignment)
{
    const auto eq = assignment.find('=');
    if (eq == std::string_view::npos) throw Error("--set needs KEY=VALUE, got '" + std::string(assignment) + "'");
    const std::string_view key = assignment.substr(0, eq);
    const auto input = FindStudyInputKey(key);
    if (!input) throw Error("Unknown key '" + std::string(key) + "' (see --help for the keys)");
    ApplyStudyInput(form, *input, std::string(assignment.substr(eq + 1)));
}

}  // namespace fsi
