/*
 * Exposes a MemoryTextGrid to Qt views, treating its row 0 and column 0 as headers, so view cell
 * (row r, column c) shows grid cell (c + 1, r + 1). shownRows_ records what the views were last
 * told. Refresh and Assign reconcile it with the grid by emitting insert, remove or reset
 * notifications.
 */
#include "ui/GridModel.h"

#include <algorithm>

namespace fsi {

GridModel::GridModel(int cols, int rows, QObject* parent)
    : QAbstractTableModel(parent), cells_(cols, rows), shownRows_(std::max(rows - 1, 0))
{}

void GridModel::Refresh()
{
    // The heading row is not a data row: a grid of 5 rows shows 4, and an empty grid shows 0
    // rather than -1.
    const int rows = std::max(cells_.RowCount() - 1, 0);
    if (rows > shownRows_) {
        // Example: shownRows_ 3 with a grid now of 6 rows gives rows 5, so view rows 3 to 4 are
        // announced as inserted.
        beginInsertRows(QModelIndex(), shownRows_, rows - 1);
        shownRows_ = rows;
        endInsertRows();
    } else if (rows < shownRows_) {
        beginRemoveRows(QModelIndex(), rows, shownRows_ - 1);
        shownRows_ = rows;
        endRemoveRows();
    }
    const int cols = columnCount();
    // Every shown cell and header is reported changed, since individual SetCell calls are not
    // tracked.
    if (shownRows_ > 0 && cols > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, cols - 1), {Qt::DisplayRole});
    if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (shownRows_ > 0) emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
}

void GridModel::Assign(const MemoryTextGrid& cells)
{
    const int cols = cells_.ColCount();
    // A changed column count cannot be told as row changes, so the whole model is reset instead.
    if (cells.ColCount() != cols) {
        beginResetModel();
        cells_ = cells;
        shownRows_ = std::max(cells_.RowCount() - 1, 0);
        endResetModel();
        return;
    }
    cells_ = cells;
    Refresh();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(cells_.ColCount() - 1, 0);
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Adds one to skip the heading row and the fixed first column.
    return QString::fromStdString(cells_.Cell(index.column() + 1, index.row() + 1));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return QString::fromStdString(cells_.Cell(section + 1, 0));
    return QString::fromStdString(cells_.Cell(0, section + 1));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace fsi
