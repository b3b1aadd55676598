#include "study/FieldStrengthTable.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/FieldStrengthBound.h"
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

// Whether the study's inputs bound every cell of both stations, the
// protection ratio's columns too, far inside the doubles (P.1546-1 only).
bool RowsCannotFail(const StudyParameters& p)
{
    const std::optional<FieldStrengthBound> bound = FieldStrengthBound::Of(p);
    if (!bound) return false;
    const ValueInterval interferer = bound->StationField(p.InterfererErpDb, p.InterfererHeightM);
    return PassesFieldStrengthCheck(bound->StationField(p.WantedErpDb, p.WantedHeightM)) &&
           PassesFieldStrengthCheck(interferer) && PassesFieldStrengthCheck(PlusDb(interferer, p.ProtectionRatioDb));
}

void FormatFieldStrength(std::string& text, int row, CellValue cell)
{
    CheckFieldStrength(row, cell);
    FormatFixedTo(text, cell.value, 3, 2);
}

// Rows 1..1000 in order, each cell's value handed to `cell(col, row, value)`
// once its stations are made: the one walk behind the filled table and the
// checked one, so that both stop at the same cell with the same error. Each
// station is made at the first cell that needs it, so that a bad height
// stops the run exactly there. With `boundSkips`, rows 2..1000 are left out
// where FieldStrengthBound shows that none of their cells can fail.
// Not inlined: its two stations are large, and a run needs them once.
template <class CellFn>
[[gnu::noinline]] StudyStations WalkFieldStrengthTable(StudyParameters& p, CellFn&& cell, bool boundSkips)
{
    const bool edition6 = p.entries.cmbEdition == 1;
    // P.1546-6 has no field for a sea path below some effective height:
    // the message then leads to that entry.
    const auto wantedRow = [&](const StationField& wanted, int row) {
        // Row n is n km: InitFieldStrengthGrid wrote the distance column so.
        const double d = row;
        const StationField::Pair w =
            ForEntry(edition6 ? "edtHeffWanted" : "", [&] { return wanted.SteadyAndTropo(d); });
        constexpr StationField::Pair kUnused{0, 0};
        for (const int col : {kColWantedSteady, kColWantedTropo})
            cell(col, row, FieldStrengthCell(col, w, kUnused, p.ProtectionRatioDb));
        return w;
    };
    const auto interfererRow = [&](const StationField& interferer, int row, const StationField::Pair& w) {
        const double d = row;
        const StationField::Pair i =
            ForEntry(edition6 ? "edtHeffInterferer" : "", [&] { return interferer.SteadyAndTropo(d); });
        for (const int col : {kColInterfererSteady, kColInterfererSteadyPr, kColInterfererTropo, kColInterfererTropoPr})
            cell(col, row, FieldStrengthCell(col, w, i, p.ProtectionRatioDb));
    };

    StationField wanted = ConvertWantedStation(p);
    const StationField::Pair w1 = wantedRow(wanted, 1);
    StationField interferer = ConvertInterfererStation(p);
    interfererRow(interferer, 1, w1);
    if (!(boundSkips && RowsCannotFail(p)))
        for (int row = 2; row < kFieldStrengthRows; ++row) interfererRow(interferer, row, wantedRow(wanted, row));
    return {std::move(wanted), std::move(interferer)};
}

}  // namespace

void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid) { CheckFieldStrengthTable(p, &grid); }

StudyStations CheckFieldStrengthTable(StudyParameters& p, TextGrid* grid)
{
    if (!grid)
        return WalkFieldStrengthTable(
            p, [](int, int row, CellValue value) { CheckFieldStrength(row, value); }, true);
    // One text for every cell: the grid keeps a copy of it.
    std::string text;
    return WalkFieldStrengthTable(
        p,
        [&](int col, int row, CellValue value) {
            FormatFieldStrength(text, row, value);
            grid->SetCell(col, row, text);
        },
        false);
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
    if (row != fieldsRow_) {
        // Row n is n km.
        const double d = row;
        const StationField::Pair wanted = wanted_.SteadyAndTropo(d);
        interfererAtRow_ = interferer_.SteadyAndTropo(d);
        wantedAtRow_ = wanted;
        fieldsRow_ = row;
    }
    std::string text;
    FormatFieldStrength(text, row, FieldStrengthCell(col, wantedAtRow_, interfererAtRow_, prDb_));
    return text;
}

}  // namespace fsi
