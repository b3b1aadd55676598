/*
 * A table view over a GridModel. It copies its selection as tab-separated text and hands "Export
 * CSV…" to a handler the window sets. Copying goes from the key or the action to CopySelection and
 * then to SelectionTsv. SelectionTsv takes the bounding block of the selected cells and has
 * GridBlockTsv test each cell against the selection.
 */
#include "ui/ResultGridView.h"

#include "study/CsvWriter.h"
#include "ui/GridModel.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <climits>

namespace fsi {

ResultGridView::ResultGridView(QWidget* parent)
    : QTableView(parent),
      copyAction_(new QAction(QStringLiteral("Copy"), this)),
      exportAction_(new QAction(QString::fromUtf8("Export CSV…"), this))
{
    copyAction_->setObjectName(QStringLiteral("actCopy"));
    copyAction_->setShortcut(QKeySequence::Copy);
    // The action's shortcut works only while the view itself has focus.
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    exportAction_->setObjectName(QStringLiteral("actExportCsv"));
    connect(copyAction_, &QAction::triggered, this, [this] { CopySelection(); });
    connect(exportAction_, &QAction::triggered, this, [this] {
        // With no handler set, "Export CSV…" does nothing.
        if (export_) export_();
    });
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The arrow keys move inside the grid; Tab goes on to the next control.
    setTabKeyNavigation(false);
}

// Null when no model is set or the model is not a GridModel; SelectionTsv then returns empty text.
const GridModel* ResultGridView::Grid() const { return dynamic_cast<const GridModel*>(model()); }

std::string ResultGridView::SelectionTsv() const
{
    const GridModel* grid = Grid();
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!grid || selected.isEmpty()) return {};
    // Bounding block: for example, cells (row 2, column 1) and (row 4, column 3) give rows 2–4 and
    // columns 1–3. Unselected cells inside it are reported through the predicate.
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (const QModelIndex& index : selected) {
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
    }
    // Model cell (column c, row r) is grid cell (c + 1, r + 1): the grid's
    // fixed first column and heading row are the view's headers.
    const QItemSelectionModel* selection = selectionModel();
    // The predicate converts back by subtracting 1 from the grid's column and row before asking
    // the selection model.
    return GridBlockTsv(*grid, left + 1, right + 1, top + 1, bottom + 1,
                        [&](int col, int row) { return selection->isSelected(model()->index(row - 1, col - 1)); });
}

void ResultGridView::CopySelection()
{
    const std::string text = SelectionTsv();
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void ResultGridView::keyPressEvent(QKeyEvent* event)
{
    // The Copy sequence is caught here and not passed to QTableView, so the whole selection is
    // copied.
    if (event == QKeySequence::Copy) {
        CopySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultGridView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(copyAction_);
    menu.addAction(exportAction_);
    // Copy is greyed out in the menu while nothing is selected.
    copyAction_->setEnabled(selectionModel() && selectionModel()->hasSelection());
    menu.exec(event->globalPos());
    // A disabled action ignores its shortcut, so Copy is re-enabled once the menu closes.
    copyAction_->setEnabled(true);
}

}  // namespace fsi
