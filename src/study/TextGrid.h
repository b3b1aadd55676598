#pragma once

// A grid of text cells as the window shows it: the study writes its results
// here and the graph reads them back, so the grid is the one data interface
// between the two. The window implements it over its grid widgets; headless
// runs and tests use MemoryTextGrid.

#include <string>
#include <vector>

namespace fsi {

class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual int ColCount() const = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    // The text of a cell; the empty text outside the grid.
    virtual std::string Cell(int col, int row) const = 0;
    // Cells below the last row may be written before the row count grows to
    // show them, as the level table does.
    virtual void SetCell(int col, int row, const std::string& text) = 0;
};

class MemoryTextGrid final : public TextGrid {
public:
    MemoryTextGrid(int cols, int rows);

    int ColCount() const override { return cols_; }
    int RowCount() const override { return rows_; }
    void SetRowCount(int rows) override;
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;

private:
    int cols_;
    int rows_;
    std::vector<std::string> cells_;  // row-major, may hold more rows than shown
};

}  // namespace fsi
