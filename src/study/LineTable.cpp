/*
 * Fills the line table with one row per whole kilometre from 1 up to kLineRows - 1. Each row holds
 * the wanted station's steady and tropo fields, the aggregate interference levels, two margins and
 * the name of the dominant source. The table can then be written out as CSV.
 */
#include "study/LineTable.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Aggregate.h"
#include "study/CsvWriter.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"

#include <cmath>
#include <string>

namespace fsi {

void FillLineTable(const StationField& wanted, const Aggregate& aggregate, TextGrid& grid)
{
    for (int col = 0; col < kLineCols; ++col) grid.SetCell(col, 0, std::string(kLineHeadings[col]));
    std::string text;
    const auto put = [&](int col, int row, double value) {
        // Only a non-finite value reaches RequireFinite, which names the frequency entry; the row
        // number also serves as the distance in km.
        if (!std::isfinite(value)) RequireFinite(value, "The field strength at " + FormatWhole(row) + " km", "edtFreq");
        FormatFixedTo(text, value, 3, 2);
        grid.SetCell(col, row, text);
    };
    for (int row = 1; row < kLineRows; ++row) {
        const double x = row;
        const StationField::Pair w = wanted.SteadyAndTropo(x);
        const Aggregate::Level i = aggregate.At(x);
        grid.SetCell(0, row, FormatWhole(row));
        put(1, row, w.steady);
        put(2, row, w.tropo);
        put(3, row, i.steady);
        put(4, row, i.tropo);
        // The two margins are the wanted steady field minus the interferer's steady field, then
        // minus its tropo field. For example, 40.00 and 25.00 give 15.00.
        put(5, row, w.steady - i.steady);
        put(6, row, w.steady - i.tropo);
        grid.SetCell(7, row, aggregate.Sources()[i.dominant].site.name);
    }
}

MemoryTextGrid LineTable(const StudyParameters& p)
{
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const Aggregate aggregate(p);
    MemoryTextGrid grid(kLineCols, kLineRows);
    FillLineTable(wanted, aggregate, grid);
    return grid;
}

void WriteLineCsv(std::ostream& out, const TextGrid& line) { WriteGridCsv(out, kLineCsvHeading, line, 0, 1); }

}  // namespace fsi
