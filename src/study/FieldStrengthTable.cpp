#include "study/FieldStrengthTable.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/PrepareStudy.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <cmath>
#include <optional>
#include <string>

namespace fsi {

void InitFieldStrengthGrid(TextGrid& grid)
{
    for (int col = 0; col < kFieldStrengthCols; ++col) grid.SetCell(col, 0, std::string(kFieldStrengthHeadings[col]));
    for (int row = 1; row < kFieldStrengthRows; ++row) grid.SetCell(kColDistance, row, FormatWhole(row));
}

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid)
{
    // One text for every cell: the grid keeps a copy of it.
    std::string text;
    // The model's input that can drive a field past the doubles is the
    // frequency (heights are bounded, powers enter as logarithms); the
    // protection ratio is added on its own. The message is only made for a
    // value that fails.
    const auto put = [&](int col, int row, double value, const char* entry) {
        if (!std::isfinite(value)) RequireFinite(value, "The field strength at " + FormatWhole(row) + " km", entry);
        FormatFixedTo(text, value, 3, 2);
        grid.SetCell(col, row, text);
    };

    // Made at the first cell that needs them, so that a bad height stops the
    // run exactly there.
    std::optional<StationField> wanted, interferer;
    const bool edition6 = p.entries.cmbEdition == 1;

    for (int row = 1; row < kFieldStrengthRows; ++row) {
        // Row n is n km: InitFieldStrengthGrid wrote the distance column so.
        const double d = row;
        if (!wanted) wanted.emplace(ConvertWantedStation(p));
        // P.1546-6 has no field for a sea path below some effective height:
        // the message then leads to that entry.
        const StationField::Pair w =
            ForEntry(edition6 ? "edtHeffWanted" : "", [&] { return wanted->SteadyAndTropo(d); });
        put(kColWantedSteady, row, w.steady, "edtFreq");
        put(kColWantedTropo, row, w.tropo, "edtFreq");

        if (!interferer) interferer.emplace(ConvertInterfererStation(p));
        const StationField::Pair i =
            ForEntry(edition6 ? "edtHeffInterferer" : "", [&] { return interferer->SteadyAndTropo(d); });
        put(kColInterfererSteady, row, i.steady, "edtFreq");
        put(kColInterfererSteadyPr, row, i.steady + p.ProtectionRatioDb, "edtPR");
        put(kColInterfererTropo, row, i.tropo, "edtFreq");
        put(kColInterfererTropoPr, row, i.tropo + p.ProtectionRatioDb, "edtPR");
    }
}

}  // namespace fsi
