#include "study/FieldStrengthTable.h"

#include "common/NumberText.h"
#include "model/itu1546.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"


namespace fsi {

void InitFieldStrengthGrid(TextGrid& grid)
{
    for (int col = 0; col < kFieldStrengthCols; ++col)
        grid.SetCell(col, 0, std::string(kFieldStrengthHeadings[col]));
    for (int row = 1; row < kFieldStrengthRows; ++row) grid.SetCell(kColDistance, row, FormatWhole(row));
}

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid)
{
    using itu1546::FieldStrength1546;
    const double f = p.FrequencyMHz;
    const double correction = p.RxTypeCorrectionDb;
    const auto put = [&](int col, int row, double value) { grid.SetCell(col, row, FormatFixed(value, 3, 2)); };

    for (int row = 1; row < kFieldStrengthRows; ++row) {
        const double d = ParseDecimal(grid.Cell(kColDistance, row));
        if (row == 1) p.WantedHeightM = ParseDecimal(p.entries.edtHantWanted);
        put(kColWantedSteady, row,
            p.WantedErpDb - 30 + FieldStrength1546("50", "L", f, p.WantedHeightM, d) + correction);
        put(kColWantedTropo, row,
            p.WantedErpDb - 30 + FieldStrength1546("01", "L", f, p.WantedHeightM, d) + correction);

        if (row == 1) p.InterfererHeightM = ParseDecimal(p.entries.edtHantInterferer);
        const double steady = p.InterfererErpDb - 30 + FieldStrength1546("50", "L", f, p.InterfererHeightM, d) + correction;
        put(kColInterfererSteady, row, steady);
        put(kColInterfererSteadyPr, row, steady + p.ProtectionRatioDb);
        const double tropo = p.InterfererErpDb - 30 + FieldStrength1546("01", "L", f, p.InterfererHeightM, d) + correction;
        put(kColInterfererTropo, row, tropo);
        put(kColInterfererTropoPr, row, tropo + p.ProtectionRatioDb);
    }
}

}  // namespace fsi
