#include "report/ReportContent.h"

#include "common/NumberText.h"
#include "study/InputCatalogue.h"

namespace fsi {

std::vector<ReportLine> ReportInputLines(const StudyEntries& e)
{
    std::vector<ReportLine> lines;
    lines.reserve(kInputCatalogue.size());
    // A P.1546-1 study's report is the one it always was: the edition and
    // the inputs only P.1546-6 reads are not listed.
    const bool edition6 = e.cmbEdition == 1;
    for (const InputRow& row : kInputCatalogue) {
        if (!edition6 && (row.edition6Only || row.control == "cmbEdition")) continue;
        std::string value = InputReportValue(row, e);
        if (edition6 && row.control == "cmbRXtype") value += std::string(kRxTypeNotApplied);
        lines.push_back({std::string(row.reportCaption), std::move(value), std::string(row.reportUnit)});
    }
    return lines;
}

std::vector<ReportLine> ReportDerivedLines(const StudyParameters& p)
{
    const auto dB = [](double value) { return FormatFixed(value, 0, 2); };
    std::vector<ReportLine> lines = {
        {"Wanted ERP", dB(p.WantedErpDb), "dBW"},
        {"Interferer ERP", dB(p.InterfererErpDb), "dBW"},
        {"Reception-type correction", dB(p.RxTypeCorrectionDb), "dB"},
        {"Protection ratio", dB(p.ProtectionRatioDb), "dB"},
        {"K factor", dB(p.KFactorDb), "dB"},
    };
    if (p.ModelEdition == Edition::P1546_6) lines.push_back({"R2 used", FormatFixed(p.R2M, 0, 1), "m"});
    return lines;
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
