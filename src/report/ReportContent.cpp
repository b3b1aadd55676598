#include "report/ReportContent.h"

#include "common/NumberText.h"
#include "study/InputCatalogue.h"

namespace fsi {

std::vector<ReportLine> ReportInputLines(const StudyEntries& e)
{
    std::vector<ReportLine> lines;
    lines.reserve(kInputCatalogue.size());
    for (const InputRow& row : kInputCatalogue)
        lines.push_back({std::string(row.reportCaption), InputReportValue(row, e), std::string(row.reportUnit)});
    return lines;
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
    // A range that has no value ("—") has no unit either.
    for (int i = 0; i < kRangeCount; ++i)
        lines.push_back({std::string(kRangeNames[i]), ranges[i].text, ranges[i].text == "\u2014" ? "" : "km"});
    return lines;
}

}  // namespace fsi
