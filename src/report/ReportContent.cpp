#include "report/ReportContent.h"

#include "common/NumberText.h"

namespace fsi {
namespace {

template <std::size_t N>
std::string Item(const std::array<std::string_view, N>& items, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N) return "(none)";
    return std::string(items[static_cast<std::size_t>(index)]);
}

std::string YesNo(bool on) { return on ? "yes" : "no"; }

std::string LeftScaleText(LeftScaleUnit unit)
{
    switch (unit) {
        case LeftScaleUnit::dBuVm: return "dBuV/m";
        case LeftScaleUnit::dBm: return "dBm on 50 ohms";
        case LeftScaleUnit::dBmicroVolt: return "dBµV on 50 ohms";
        case LeftScaleUnit::microVolt: return "µV on 50 ohms";
        case LeftScaleUnit::Smeter: return "S meter";
        case LeftScaleUnit::None: break;
    }
    return "(none)";
}

}  // namespace

std::vector<ReportLine> ReportInputLines(const StudyEntries& e)
{
    return {
        {"Project name", e.edtProjectName, ""},
        {"Result path", e.edtResultsPath, ""},
        {"Frequency", e.edtFreq, "MHz"},
        {"E comfort (S9)", e.edtEmedian, "dBµV/m"},
        {"E min (12 dB SINAD)", e.edtEminimum, "dBµV/m"},
        {"Protection ratio", Item(kProtectionItems, e.rdgPR), ""},
        {"Protection ratio other", e.edtPR, "dB"},
        {"PR mode", Item(kPrModeItems, e.rdgPRMode), ""},
        {"Reception type", Item(kRxTypeItems, e.cmbRXtype), ""},
        {"Wanted name", e.edtWantedName, ""},
        {"Wanted ERP", e.edtPowerWanted, "W"},
        {"Wanted Hant", e.edtHantWanted, "m"},
        {"Show wanted tropo", YesNo(e.chkWantedETropo), ""},  // at "Tropo time" below
        {"Distance wanted-interferer", e.edtDistance, "km"},
        {"Interferer name", e.edtInterfererName, ""},
        {"Interferer ERP", e.edtPowerInterferer, "W"},
        {"Interferer Hant", e.edtHantInterferer, "m"},
        {"Show interferer steady", YesNo(e.chkInterfererESteady), ""},
        {"Show interferer tropo", YesNo(e.chkInterfererETropo), ""},
        {"Minimum FS", e.edtMinimumFS, "dBµV/m"},
        {"Maximum FS", e.edtMAXIMUMFS, "dBµV/m"},
        {"Keep old graphic", YesNo(e.chkKeepOldGraph), ""},
        {"Label on wanted steady curve", e.edtLabel, ""},
        {"Left scale", LeftScaleText(e.leftScale), ""},
        {"RX ant. gain", e.edtRxAntGain, "dBi"},
        {"Tropo time", e.edtTropoTime, "%"},
        {"Sea from", e.edtSeaFrom, "km"},
        {"Sea to", e.edtSeaTo, "km"},
        {"Sea type", Item(kSeaTypeItems, e.rdgSeaType), ""},
        {"Service radius", e.edtServiceRadius, "km"},
        {"Mark ranges on graphic", YesNo(e.chkMarkRanges), ""},
    };
}

std::vector<ReportLine> ReportDerivedLines(const StudyParameters& p)
{
    const auto dB = [](double value) { return FormatFixed(value, 0, 2); };
    return {
        {"Wanted ERP", dB(p.WantedErpDb), "dBW"},
        {"Interferer ERP", dB(p.InterfererErpDb), "dBW"},
        {"Reception-type correction", dB(p.RxTypeCorrectionDb), "dB"},
        {"Protection ratio", dB(p.ProtectionRatioDb), "dB"},
        {"K factor", dB(p.KFactorDb), "dB"},
    };
}

std::vector<ReportLine> ReportRangeLines(const StudyRanges& ranges)
{
    std::vector<ReportLine> lines;
    for (int i = 0; i < kRangeCount; ++i) lines.push_back({std::string(kRangeNames[i]), ranges[i].text, "km"});
    return lines;
}

}  // namespace fsi
