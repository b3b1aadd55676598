#include "report/ReportContent.h"

#include "common/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace fsi {
namespace {

constexpr std::array<ReportGroup, 6> kGroupOrder = {
    ReportGroup::System,   ReportGroup::WantedStation, ReportGroup::Interferers,
    ReportGroup::Receiver, ReportGroup::PathAndTime,   ReportGroup::Service,
};

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// The protection ratio in dB and what it is for, from the chosen item
// ("same channel       :   10 dB" gives "10" and "same channel") or, for
// "other (dB)", from its entry.
ReportLine ProtectionRatioLine(const InputRow& row, const StudyEntries& e)
{
    ReportLine line{std::string(row.reportCaption), InputReportValue(row, e), ""};
    const int index = InputChoice(row, e);
    if (index < 0 || index >= static_cast<int>(row.choices.size())) return line;
    const std::string_view item = row.choices[static_cast<std::size_t>(index)];
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) {  // "other (dB)": the value typed beside it
        line.value = Trimmed(e.edtPR);
        line.unit = "dB, other";
        return line;
    }
    std::string value;  // "- 30 dB" is -30 dB
    std::string_view level = TrimBlanks(item.substr(colon + 1));
    if (level.ends_with("dB")) level = TrimBlanks(level.substr(0, level.size() - 2));
    for (const char c : level)
        if (!IsBlank(c)) value += c;
    line.value = value;
    line.unit = "dB, " + Trimmed(item.substr(0, colon));
    return line;
}

bool SeaGiven(const StudyEntries& e) { return !TrimBlanks(e.edtSeaFrom).empty() || !TrimBlanks(e.edtSeaTo).empty(); }

// The line a row gives, or none where it does not apply.
std::optional<ReportLine> LineOf(const InputRow& row, const StudyEntries& e)
{
    const std::string_view control = row.control;
    // A further interferer is listed once it stands on the line, with the
    // values given for it (an empty name or Heff reads as its default).
    if (row.interferer != 0) {
        const FurtherInterfererEntries& k = e.furtherInterferers[static_cast<std::size_t>(row.member.slot)];
        if (TrimBlanks(k.position).empty() || TrimBlanks(InputReportValue(row, e)).empty()) return std::nullopt;
    }
    // A P.1546-1 study lists neither the edition nor the inputs only
    // P.1546-6 reads.
    const bool edition6 = e.cmbEdition == 1;
    if (!edition6 && (row.edition6Only || control == "cmbEdition")) return std::nullopt;
    if (control == "edtPR") return std::nullopt;  // in the protection ratio's line
    if (control == "rdgPR") return ProtectionRatioLine(row, e);
    if ((control == "edtSeaFrom" || control == "edtSeaTo" || control == "rdgSeaType") && !SeaGiven(e))
        return std::nullopt;
    ReportLine line{std::string(row.reportCaption), InputReportValue(row, e), std::string(row.reportUnit)};
    if (edition6 && control == "cmbRXtype") line.value += std::string(kRxTypeNotApplied);
    if (control == "edtServiceRadius" && TrimBlanks(line.value).empty()) line = {line.caption, "the usable range", ""};
    return line;
}

}  // namespace

std::string_view ReportGroupTitle(ReportGroup group)
{
    switch (group) {
        case ReportGroup::System: return "System";
        case ReportGroup::WantedStation: return "Wanted station";
        case ReportGroup::Interferers: return "Interferer(s)";
        case ReportGroup::Receiver: return "Receiver";
        case ReportGroup::PathAndTime: return "Path and time";
        case ReportGroup::Service: return "Service";
        case ReportGroup::NotInReport: break;
    }
    return {};
}

std::vector<ReportSection> ReportInputSections(const StudyEntries& e)
{
    std::vector<ReportSection> sections;
    for (const ReportGroup group : kGroupOrder) {
        ReportSection section{std::string(ReportGroupTitle(group)), {}};
        for (const InputRow& row : kInputCatalogue) {
            if (row.group != group) continue;
            if (auto line = LineOf(row, e)) section.lines.push_back(std::move(*line));
        }
        if (group == ReportGroup::PathAndTime && !SeaGiven(e)) section.lines.push_back({"Sea", "none, all land", ""});
        if (!section.lines.empty()) sections.push_back(std::move(section));
    }
    return sections;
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

int ReportTableRows(double stationDistanceKm, const StudyRanges& ranges, int lastRow)
{
    double far = std::isfinite(stationDistanceKm) ? stationDistanceKm : 0;
    for (const RangeValue& range : ranges)
        if (range.km && std::isfinite(*range.km)) far = std::max(far, *range.km);
    const double rows = std::ceil(far + 10 - 1e-9);
    return static_cast<int>(std::clamp(rows, 1.0, static_cast<double>(lastRow)));
}

}  // namespace fsi
