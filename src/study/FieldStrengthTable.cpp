#include "study/FieldStrengthTable.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/PrepareStudy.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <optional>

namespace fsi {

void InitFieldStrengthGrid(TextGrid& grid)
{
    for (int col = 0; col < kFieldStrengthCols; ++col) grid.SetCell(col, 0, std::string(kFieldStrengthHeadings[col]));
    for (int row = 1; row < kFieldStrengthRows; ++row) grid.SetCell(kColDistance, row, FormatWhole(row));
}

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid)
{
    // The model's input that can drive a field past the doubles is the
    // frequency (heights are bounded, powers enter as logarithms); the
    // protection ratio is added on its own.
    const auto put = [&](int col, int row, double value, std::string_view entry = "edtFreq") {
        RequireFinite(value, "The field strength at " + grid.Cell(kColDistance, row) + " km", entry);
        grid.SetCell(col, row, FormatFixed(value, 3, 2));
    };

    // Made at the first cell that needs them, so that a bad height stops the
    // run exactly there.
    std::optional<StationField> wanted, interferer;

    for (int row = 1; row < kFieldStrengthRows; ++row) {
        const double d = ParseDecimal(grid.Cell(kColDistance, row));
        if (!wanted) wanted.emplace(ConvertWantedStation(p));
        put(kColWantedSteady, row, wanted->Steady(d));
        put(kColWantedTropo, row, wanted->Tropo(d));

        if (!interferer) interferer.emplace(ConvertInterfererStation(p));
        const double steady = interferer->Steady(d);
        put(kColInterfererSteady, row, steady);
        put(kColInterfererSteadyPr, row, steady + p.ProtectionRatioDb, "edtPR");
        const double tropo = interferer->Tropo(d);
        put(kColInterfererTropo, row, tropo);
        put(kColInterfererTropoPr, row, tropo + p.ProtectionRatioDb, "edtPR");
    }
}

}  // namespace fsi
