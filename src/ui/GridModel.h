#pragma once

// A read-only text grid for a QTableView. The cells live in a MemoryTextGrid:
// the study writes thousands of them in one run, and the view hears about
// them once, from Refresh(), instead of once per cell. Row 0 of the grid is
// the fixed heading row (the view's horizontal header) and column 0 the fixed
// first column (the vertical header).

#include "study/TextGrid.h"

#include <QAbstractTableModel>

namespace fsi {

class GridModel final : public QAbstractTableModel, public TextGrid {
public:
    GridModel(int cols, int rows, QObject* parent = nullptr);

    // TextGrid
    int ColCount() const override { return cells_.ColCount(); }
    int RowCount() const override { return cells_.RowCount(); }
    void SetRowCount(int rows) override { cells_.SetRowCount(rows); }
    std::string Cell(int col, int row) const override { return cells_.Cell(col, row); }
    void SetCell(int col, int row, const std::string& text) override { cells_.SetCell(col, row, text); }

    // Tells the views what changed since the last call: rows added or
    // removed, then every cell and heading.
    void Refresh();

    // The cells as they stand, and all of them replaced at once (then
    // refreshed): a study run fills a copy and hands it back when it succeeded.
    const MemoryTextGrid& Cells() const { return cells_; }
    void Assign(const MemoryTextGrid& cells);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    MemoryTextGrid cells_;
    int shownRows_;  // data rows the views know of
};

}  // namespace fsi
