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

namespace {

// The value of a cell of columns 2..7 from the stations' fields at its row's
// distance, and the entry blamed when it is no finite number.
struct CellValue {
    double value;
    const char* entry;
};

CellValue FieldStrengthCell(int col, const StationField::Pair& w, const StationField::Pair& i, double prDb)
{
    switch (col) {
        case kColWantedSteady: return {w.steady, "edtFreq"};
        case kColWantedTropo: return {w.tropo, "edtFreq"};
        case kColInterfererSteady: return {i.steady, "edtFreq"};
        case kColInterfererSteadyPr: return {i.steady + prDb, "edtPR"};
        case kColInterfererTropo: return {i.tropo, "edtFreq"};
        default: return {i.tropo + prDb, "edtPR"};
    }
}

// The model's input that can drive a field past the doubles is the
// frequency (heights are bounded, powers enter as logarithms); the
// protection ratio is added on its own. The message is only made for a
// value that fails, out of the way of the walk over 6000 cells that pass.
[[gnu::noinline]] void ReportFieldStrength(int row, CellValue cell)
{
    RequireFinite(cell.value, "The field strength at " + FormatWhole(row) + " km", cell.entry);
}

inline void CheckFieldStrength(int row, CellValue cell)
{
    if (!std::isfinite(cell.value)) [[unlikely]]
        ReportFieldStrength(row, cell);
}

void FormatFieldStrength(std::string& text, int row, CellValue cell)
{
    CheckFieldStrength(row, cell);
    FormatFixedTo(text, cell.value, 3, 2);
}

// Rows 1..1000 in order, each cell's value handed to `cell(col, row, value)`
// once its stations are made: the one walk behind the filled table and the
// checked one, so that both stop at the same cell with the same error.
template <class CellFn>
StudyStations WalkFieldStrengthTable(StudyParameters& p, CellFn&& cell)
{
    // Made at the first cell that needs them, so that a bad height stops the
    // run exactly there.
    std::optional<StationField> wanted, interferer;
    constexpr StationField::Pair kUnused{0, 0};
    const bool edition6 = p.entries.cmbEdition == 1;

    for (int row = 1; row < kFieldStrengthRows; ++row) {
        // Row n is n km: InitFieldStrengthGrid wrote the distance column so.
        const double d = row;
        if (!wanted) wanted.emplace(ConvertWantedStation(p));
        // P.1546-6 has no field for a sea path below some effective height:
        // the message then leads to that entry.
        const StationField::Pair w =
            ForEntry(edition6 ? "edtHeffWanted" : "", [&] { return wanted->SteadyAndTropo(d); });
        for (const int col : {kColWantedSteady, kColWantedTropo})
            cell(col, row, FieldStrengthCell(col, w, kUnused, p.ProtectionRatioDb));

        if (!interferer) interferer.emplace(ConvertInterfererStation(p));
        const StationField::Pair i =
            ForEntry(edition6 ? "edtHeffInterferer" : "", [&] { return interferer->SteadyAndTropo(d); });
        for (const int col : {kColInterfererSteady, kColInterfererSteadyPr, kColInterfererTropo, kColInterfererTropoPr})
            cell(col, row, FieldStrengthCell(col, w, i, p.ProtectionRatioDb));
    }
    return {std::move(*wanted), std::move(*interferer)};
}

}  // namespace

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid) { CheckFieldStrengthTable(p, &grid); }

StudyStations CheckFieldStrengthTable(StudyParameters& p, TextGrid* grid)
{
    if (!grid) return WalkFieldStrengthTable(p, [](int, int row, CellValue value) { CheckFieldStrength(row, value); });
    // One text for every cell: the grid keeps a copy of it.
    std::string text;
    return WalkFieldStrengthTable(p, [&](int col, int row, CellValue value) {
        FormatFieldStrength(text, row, value);
        grid->SetCell(col, row, text);
    });
}

FieldStrengthCells::FieldStrengthCells(const StationField& wanted, const StationField& interferer, double prDb)
    : wanted_(wanted), interferer_(interferer), prDb_(prDb)
{}

std::string FieldStrengthCells::Cell(int col, int row) const
{
    if (col < 0 || col >= kFieldStrengthCols || row < 0 || row >= kFieldStrengthRows) return {};
    if (row == 0) return std::string(kFieldStrengthHeadings[col]);
    if (col == kColDistance) return FormatWhole(row);
    if (col < kColWantedSteady) return {};
    const double d = row;
    std::string text;
    FormatFieldStrength(text, row,
                        FieldStrengthCell(col, wanted_.SteadyAndTropo(d), interferer_.SteadyAndTropo(d), prDb_));
    return text;
}

}  // namespace fsi
