/*
 * Writes the ranges as CSV: the heading, then one line per range with its name and text, then a
 * verdict line only when a verdict is given.
 */
#include "study/RangesCsv.h"

#include "study/CsvWriter.h"

namespace fsi {

void WriteRangesCsv(std::ostream& out, const StudyRanges& ranges, const std::string& verdict)
{
    out << kRangesHeading << '\n';
    for (int i = 0; i < kRangeCount; ++i) {
        WriteCsvField(out, kRangeNames[i]);
        out << ',';
        WriteCsvField(out, ranges[i].text);
        out << '\n';
    }
    if (verdict.empty()) return;
    out << kVerdictName << ',';
    WriteCsvField(out, verdict);
    out << '\n';
}

}  // namespace fsi
