#include "settings/SettingsModel.h"

#include "settings/FormState.h"
#include "settings/IniFile.h"

namespace fsi {
namespace {

// Templates so that one switch serves the const reads of a save and the writes of a load.
template <class Form>
auto TextField(Form& f, int index) -> decltype(&f.edtLONA)
{
    switch (index) {
        case 4: return &f.study.edtProjectName;
        case 5: return &f.study.edtResultsPath;
        case 6: return &f.study.edtDistance;
        case 7: return &f.study.edtEmedian;
        case 8: return &f.study.edtEminimum;
        case 9: return &f.study.edtMinimumFS;
        case 15: return &f.study.edtRxAntGain;
        case 20: return &f.study.edtWantedName;
        case 21: return &f.study.edtPowerWanted;
        case 22: return &f.study.edtHantWanted;
        case 23: return &f.study.edtInterfererName;
        case 24: return &f.study.edtPowerInterferer;
        case 25: return &f.study.edtHantInterferer;
        case 26: return &f.study.edtFreq;
        case 30: return &f.edtLONA;
        case 31: return &f.edtLATA;
        case 32: return &f.edtLONB;
        case 33: return &f.edtLATB;
        case 34: return &f.edtWWloc1;
        case 35: return &f.edtWWloc2;
        case 36: return &f.study.edtTropoTime;
        case 37: return &f.study.edtSeaFrom;
        case 38: return &f.study.edtSeaTo;
        case 40: return &f.study.edtServiceRadius;
        default: return nullptr;
    }
}

template <class Form>
auto CheckBox(Form& f, int index) -> decltype(&f.study.chkKeepOldGraph)
{
    switch (index) {
        case 16: return &f.study.chkKeepOldGraph;
        case 17: return &f.study.chkWantedETropo;
        case 18: return &f.study.chkInterfererESteady;
        case 19: return &f.study.chkInterfererETropo;
        case 41: return &f.study.chkMarkRanges;
        default: return nullptr;
    }
}

// Keys 10..14 are the five radio buttons of the left-scale group.
std::optional<LeftScaleUnit> LeftScaleOfKey(int index)
{
    switch (index) {
        case 10: return LeftScaleUnit::dBm;
        case 11: return LeftScaleUnit::dBmicroVolt;
        case 12: return LeftScaleUnit::dBuVm;
        case 13: return LeftScaleUnit::microVolt;
        case 14: return LeftScaleUnit::Smeter;
        default: return std::nullopt;
    }
}

int RadioGroupIndex(int value, int itemCount)
{
    if (value < -1) return -1;
    if (value >= itemCount) return itemCount - 1;
    return value;
}

}  // namespace

std::optional<int> FindSettingKey(std::string_view name)
{
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i)
        if (SameIniName(kSettingKeys[i].name, name)) return static_cast<int>(i);
    return std::nullopt;
}

std::string SettingValue(const FormState& form, int index)
{
    if (const std::string* text = TextField(form, index)) return *text;
    if (const bool* box = CheckBox(form, index)) return *box ? "1" : "0";
    if (const auto unit = LeftScaleOfKey(index)) return form.study.leftScale == *unit ? "1" : "0";
    switch (index) {
        case 0: return std::to_string(form.Width);
        case 1: return std::to_string(form.Height);
        case 2: return std::to_string(form.Left);
        case 3: return std::to_string(form.Top);
        case 27: return std::to_string(form.study.rdgPR);
        case 28: return std::to_string(form.study.rdgPRMode);
        case 29: return std::to_string(form.study.cmbRXtype);
        case 39: return std::to_string(form.study.rdgSeaType);
        default: return {};
    }
}

void ApplySettingText(FormState& form, int index, std::string value)
{
    if (std::string* text = TextField(form, index)) *text = std::move(value);
}

void ApplySettingNumber(FormState& form, int index, int value)
{
    if (bool* box = CheckBox(form, index)) {
        *box = value != 0;
        return;
    }
    if (const auto unit = LeftScaleOfKey(index)) {
        if (value != 0) {
            form.study.leftScale = *unit;
        } else if (form.study.leftScale == *unit) {
            form.study.leftScale = LeftScaleUnit::None;
        }
        return;
    }
    switch (index) {
        case 0: form.Width = value; break;
        case 1: form.Height = value; break;
        case 2: form.Left = value; break;
        case 3: form.Top = value; break;
        case 27: form.study.rdgPR = RadioGroupIndex(value, static_cast<int>(kProtectionItems.size())); break;
        case 28: form.study.rdgPRMode = RadioGroupIndex(value, static_cast<int>(kPrModeItems.size())); break;
        case 29:
            form.study.cmbRXtype = (value >= 0 && value < static_cast<int>(kRxTypeItems.size())) ? value : -1;
            break;
        case 39: form.study.rdgSeaType = RadioGroupIndex(value, static_cast<int>(kSeaTypeItems.size())); break;
        default: break;
    }
}

}  // namespace fsi
