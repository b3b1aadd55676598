/*
 * MemoryTextGrid keeps all cells in one row-major vector that may be longer than the shown rows.
 * SetRowCount and SetCell only ever grow it, so text written below the last row survives until the
 * row count grows to show it.
 */
#include "study/TextGrid.h"

#include "common/Error.h"

#include <algorithm>

namespace fsi {

MemoryTextGrid::MemoryTextGrid(int cols, int rows)
    : cols_(std::max(cols, 0)), rows_(std::max(rows, 0)), cells_(static_cast<std::size_t>(cols_) * rows_)
{}

void MemoryTextGrid::SetRowCount(int rows)
{
    rows_ = std::max(rows, 0);
    // Shrinking the row count frees no cells; growing it back shows the old texts again.
    const std::size_t needed = static_cast<std::size_t>(cols_) * rows_;
    if (cells_.size() < needed) cells_.resize(needed);
}

std::string MemoryTextGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return {};
    // Example: with 3 columns, cell (1, 2) is index 2 * 3 + 1 = 7.
    const std::size_t i = static_cast<std::size_t>(row) * cols_ + col;
    // A row that is counted but never written reads as the empty text.
    return i < cells_.size() ? cells_[i] : std::string();
}

void MemoryTextGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || col >= cols_ || row < 0)
        throw Error("Grid cell (" + std::to_string(col) + ", " + std::to_string(row) + ") does not exist");
    const std::size_t i = static_cast<std::size_t>(row) * cols_ + col;
    // The vector grows by whole rows: writing row 5 of 3 columns makes it 18 cells, even past the
    // row count.
    if (i >= cells_.size()) cells_.resize(static_cast<std::size_t>(row + 1) * cols_);
    cells_[i] = text;
}

}  // namespace fsi
