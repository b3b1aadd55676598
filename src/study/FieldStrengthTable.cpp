#include "study/FieldStrengthTable.h"

#include "common/NumberText.h"
#include "model/itu1546.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <optional>


namespace fsi {

void InitFieldStrengthGrid(TextGrid& grid)
{
    for (int col = 0; col < kFieldStrengthCols; ++col)
        grid.SetCell(col, 0, std::string(kFieldStrengthHeadings[col]));
    for (int row = 1; row < kFieldStrengthRows; ++row) grid.SetCell(kColDistance, row, FormatWhole(row));
}

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid)
{
    using itu1546::FieldStrengthProfile;
    const double f = p.FrequencyMHz;
    const double correction = p.RxTypeCorrectionDb;
    const auto put = [&](int col, int row, double value) { grid.SetCell(col, row, FormatFixed(value, 3, 2)); };

    // Made at the first cell that needs them, so that a bad height stops the
    // run exactly there.
    std::optional<FieldStrengthProfile> wantedSteady, wantedTropo, interfererSteady, interfererTropo;

    for (int row = 1; row < kFieldStrengthRows; ++row) {
        const double d = ParseDecimal(grid.Cell(kColDistance, row));
        if (!wantedSteady) {
            p.WantedHeightM = ParseDecimal(p.entries.edtHantWanted);
            wantedSteady.emplace("50", "L", f, p.WantedHeightM);
            wantedTropo.emplace("01", "L", f, p.WantedHeightM);
        }
        put(kColWantedSteady, row, p.WantedErpDb - 30 + wantedSteady->At(d) + correction);
        put(kColWantedTropo, row, p.WantedErpDb - 30 + wantedTropo->At(d) + correction);

        if (!interfererSteady) {
            p.InterfererHeightM = ParseDecimal(p.entries.edtHantInterferer);
            interfererSteady.emplace("50", "L", f, p.InterfererHeightM);
            interfererTropo.emplace("01", "L", f, p.InterfererHeightM);
        }
        const double steady = p.InterfererErpDb - 30 + interfererSteady->At(d) + correction;
        put(kColInterfererSteady, row, steady);
        put(kColInterfererSteadyPr, row, steady + p.ProtectionRatioDb);
        const double tropo = p.InterfererErpDb - 30 + interfererTropo->At(d) + correction;
        put(kColInterfererTropo, row, tropo);
        put(kColInterfererTropoPr, row, tropo + p.ProtectionRatioDb);
    }
}

}  // namespace fsi
