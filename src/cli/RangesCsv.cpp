/*
 * Writes the --ranges CSV: the heading, then each range's name and text as fields. WriteRangesFile
 * builds the whole text in memory first, then sends it to standard output for "-" or replaces the
 * file in one step.
 */
#include "cli/RangesCsv.h"

#include "cli/CsvWriter.h"
#include "common/AtomicFile.h"
#include "common/Error.h"

#include <sstream>

namespace fsi {

void WriteRangesCsv(std::ostream& out, const StudyRanges& ranges)
{
    out << kRangesHeading << '\n';
    for (int i = 0; i < kRangeCount; ++i) {
        WriteCsvField(out, kRangeNames[i]);
        out << ',';
        WriteCsvField(out, ranges[i].text);
        out << '\n';
    }
}

void WriteRangesFile(const std::string& file, std::ostream& out, const StudyRanges& ranges)
{
    std::ostringstream text;
    WriteRangesCsv(text, ranges);
    if (file == "-") {
        out << text.str();
        out.flush();
        if (!out) throw Error("Unable to write to standard output");
        return;
    }
    WriteFileAtomically(file, text.str());
}

}  // namespace fsi
