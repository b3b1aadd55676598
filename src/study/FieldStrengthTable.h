#pragma once

// The results grid sgd1: 8 columns by 1001 rows. Row n is n km; columns 2..7
// hold the wanted and interferer field strengths (dBuV/m) as "%3.2f" texts.

#include "study/StationField.h"
#include "study/TextGrid.h"

#include <array>
#include <string_view>

namespace fsi {

struct StudyParameters;
struct StudyStations;

inline constexpr int kFieldStrengthCols = 8;
inline constexpr int kFieldStrengthRows = 1001;

enum FieldStrengthColumn {
    kColDistance = 1,
    kColWantedSteady = 2,
    kColWantedTropo = 3,
    kColInterfererSteady = 4,
    kColInterfererSteadyPr = 5,
    kColInterfererTropo = 6,
    kColInterfererTropoPr = 7,
};

inline constexpr std::array<std::string_view, kFieldStrengthCols> kFieldStrengthHeadings = {
    "n", "Distance", "Ew steady", "Ew tropo", "Ei steady", "Ei+PR s", "Ei tropo", "Ei+PR t"};

// Headings and the distances 1..1000, written once when the grid is created.
void InitFieldStrengthGrid(TextGrid& grid);

// Writes columns 2..7 of rows 1..1000 in order, row n for n km (the distance
// InitFieldStrengthGrid put in column 1). A value that is no finite number
// stops the run at its cell, the cells before it written. Converts the antenna heights where they are first needed (row
// 1, column 2 for the wanted one, column 4 for the interferer's), and the time and sea entries (ParsePathAndTime) right
// after the wanted height. Throws fsi::Error; the cells written before the failure keep their new texts.
void FillFieldStrengthTable(StudyParameters& p, TextGrid& grid);

// FillFieldStrengthTable's conversions and checks, cell by cell in the same
// order, into `grid` when one is given, else without the texts: for the runs
// that print no table. Without a grid, a P.1546-1 table whose cells the
// study's inputs bound far inside the doubles (FieldStrengthBound) is worked
// out no further than its first row: no cell after it can fail. Throws where
// FillFieldStrengthTable throws, with the same error; else gives the two
// stations' fields the table's columns come from.
StudyStations CheckFieldStrengthTable(StudyParameters& p, TextGrid* grid = nullptr);

// The field-strength table of two stations read cell by cell, each cell
// worked out when it is read, with the text and the error FillFieldStrengthTable
// gives it: for the runs that read a few cells of a table nobody sees (the
// picture's checks of a batch row). Not to be written.
class FieldStrengthCells final : public TextGrid {
public:
    // Keeps the references; they must outlive the object.
    FieldStrengthCells(const StationField& wanted, const StationField& interferer, double prDb);
    int ColCount() const override { return kFieldStrengthCols; }
    int RowCount() const override { return kFieldStrengthRows; }
    void SetRowCount(int) override {}
    std::string Cell(int col, int row) const override;
    void SetCell(int, int, const std::string&) override {}

private:
    const StationField& wanted_;
    const StationField& interferer_;
    double prDb_;
    // The fields of the row read last: a reader takes the cells of a row
    // one after the other.
    mutable int fieldsRow_ = 0;
    mutable StationField::Pair wantedAtRow_{};
    mutable StationField::Pair interfererAtRow_{};
};

}  // namespace fsi
