#pragma once

// The result grids as text for other programs: CSV files and tab-separated
// blocks for the clipboard.

#include "study/TextGrid.h"

#include <ostream>
#include <string>
#include <string_view>

namespace fsi {

// One CSV field, quoted as RFC 4180 wants when it holds a comma, a quote or a
// line break.
void WriteCsvField(std::ostream& out, std::string_view text);
// The same for a file whose separator is `separator` (',' or ';').
void WriteCsvField(std::ostream& out, std::string_view text, char separator);
// The same field appended to `out`, for a line made whole before it is written.
void AppendCsvField(std::string& out, std::string_view text, char separator);

// The heading line, then rows firstRow..grid.RowCount()-1 of columns
// firstCol..grid.ColCount()-1, cell texts exactly as they stand. Lines end
// with "\n".
void WriteGridCsv(std::ostream& out, std::string_view heading, const TextGrid& grid, int firstCol, int firstRow);

// The two result tables as CSV, the same bytes from fsi-study and from the
// window: the heading, then every data row without the fixed first column.
inline constexpr std::string_view kFieldStrengthCsvHeading =
    "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t";
inline constexpr std::string_view kLevelCsvHeading = "dBµV/m,dBm,dBµV,U on 50 ohms";
void WriteFieldStrengthCsv(std::ostream& out, const TextGrid& table);

// A block of a grid as tab-separated text, as spreadsheets paste it: the
// headings (row 0) of columns firstCol..lastCol, then rows firstRow..lastRow,
// every line ending with "\n". `included(col, row)` tells which cells of the
// block are taken; the others stay empty, so the block keeps its shape. A tab
// or line break inside a cell becomes a blank.
template <class Included>
std::string GridBlockTsv(const TextGrid& grid, int firstCol, int lastCol, int firstRow, int lastRow,
                         Included&& included);
void WriteLevelCsv(std::ostream& out, const TextGrid& levels);

// One cell of a tab-separated line.
std::string TsvField(std::string_view text);

template <class Included>
std::string GridBlockTsv(const TextGrid& grid, int firstCol, int lastCol, int firstRow, int lastRow,
                         Included&& included)
{
    std::string text;
    const auto line = [&](int row, bool heading) {
        for (int col = firstCol; col <= lastCol; ++col) {
            if (col > firstCol) text += '\t';
            if (heading || included(col, row)) text += TsvField(grid.Cell(col, row));
        }
        text += '\n';
    };
    line(0, true);
    for (int row = firstRow; row <= lastRow; ++row) line(row, false);
    return text;
}

}  // namespace fsi
