#include "report/ReportInterferers.h"

#include "common/Error.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/LineTable.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"

namespace fsi {

InterferersReport InterferersReportOf(const StudyParameters& p)
{
    InterferersReport report;
    if (!HasFurtherInterferers(p.entries)) return report;
    // The stations' fields made once for the ranges, the verdict and the line.
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const Aggregate sources(p);
    const AggregateRanges aggregate = ComputeAggregateRanges(p, wanted, sources);
    // Without a radius to judge ("—") the verdict's own sentence says so.
    if (aggregate.verdict != "\u2014") report.verdict.serviceVerdict = aggregate.verdict;
    report.verdict.interfererCount = static_cast<int>(sources.Sources().size());
    // Where the usable range ends, the interferer that brings most of the
    // interference is the one that limits it.
    if (const std::optional<double> usableKm = aggregate.ranges[kRangeUsable].km)
        report.verdict.limitingInterferer = sources.Sources()[sources.At(*usableKm).dominant].site.name;
    report.alongTheLine.emplace(kLineCols, kLineRows);
    FillLineTable(wanted, sources, *report.alongTheLine);
    return report;
}

}  // namespace fsi
