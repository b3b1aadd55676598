#include "settings/StudyInputKey.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsModel.h"

namespace fsi {
namespace {

// How many choices a choice or flag key has (its values are 0 to count - 1);
// 0 for keys that take any number.
int SettingChoiceCount(int index)
{
    if (kSettingKeys[index].kind == SettingKind::Flag) return 2;
    const std::string_view name = kSettingKeys[index].name;
    if (name == "Protection Ratio") return static_cast<int>(kProtectionItems.size());
    if (name == "PR mode") return static_cast<int>(kPrModeItems.size());
    if (name == "RX type") return static_cast<int>(kRxTypeItems.size());
    if (name == "Sea type") return static_cast<int>(kSeaTypeItems.size());
    return 0;
}

}  // namespace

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
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(kSettingKeys[key.setting].name) +
                    "' is not a whole number");
    // A choice typed here is meant as one: an index past the choices is an
    // error, not the settings file's quiet nearest choice.
    const int choices = SettingChoiceCount(key.setting);
    if (choices > 0 && (*number < 0 || *number >= choices)) {
        std::string allowed;
        for (int i = 0; i < choices; ++i) allowed += (i == 0 ? "" : i + 1 == choices ? " or " : ", ") + FormatWhole(i);
        throw Error("Value '" + EchoText(value) + "' of key '" + std::string(kSettingKeys[key.setting].name) +
                    "' must be " + allowed);
    }
    ApplySettingNumber(form, key.setting, *number);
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
