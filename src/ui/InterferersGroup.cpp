/*
 * Builds the Interferers group: a table whose columns follow further_rows::kColumns, add and
 * remove buttons, and a verdict label. Read and Write copy between table cells and
 * StudyEntries::furtherInterferers through the member pointers of kColumns. Headings, tooltips and
 * SelectCell use that same column index. A custom delegate gives each cell its catalogue tooltip
 * and makes Tab leave an edited cell and the table. Whenever the row count changes, NumberRows
 * relabels the vertical header so that row labels are interferer numbers.
 */
#include "ui/InterferersGroup.h"

#include "study/InputCatalogue.h"
#include "ui/Controls.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

namespace fsi {
namespace {

using further_rows::kColumns;

// Index of "Heff (m)" in kHeadings and kColumns; hidden at construction until ShowEdition(true).
constexpr int kHeffColumn = 5;  // shown only in a P.1546-6 study, which reads it
// AddRow stops adding at this many rows.
constexpr int kMaxRows = static_cast<int>(kFurtherInterfererCount);

// One heading per column, in the order of kColumns; the constructor indexes it by column.
const char* const kHeadings[] = {"Name", "Position (km)", "e.r.p. (W)", "Hant (m)", "PR (dB)", "Heff (m)"};

std::string CellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    // A cell nothing was typed in has no item and reads as empty text.
    return item ? item->text().toStdString() : std::string();
}

// The catalogue row of a cell: its tooltip says what the column means, its
// unit and range, for the interferer of the cell's row.
const InputRow* CellRow(int gridRow, int col)
{
    if (col < 0 || col >= static_cast<int>(kColumns.size())) return nullptr;
    // Grid row 0 is interferer kFirstFurtherInterferer; the row must match both that number and
    // the column's member.
    for (const InputRow& row : kInputCatalogue)
        if (row.interferer == gridRow + kFirstFurtherInterferer &&
            row.member.further == kColumns[static_cast<std::size_t>(col)].member)
            return &row;
    return nullptr;
}

// Shows each cell's tooltip, empty cells' too: a cell holds no item until
// something is typed in it. Tab in a cell being edited keeps the text and
// goes on from the grid, as Tab does outside an edit.
class CellDelegate final : public QStyledItemDelegate {
public:
    explicit CellDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                auto* widget = qobject_cast<QWidget*>(editor);
                // Commits the edited text before closing the editor, so leaving by Tab keeps it.
                emit commitData(widget);
                emit closeEditor(widget, QAbstractItemDelegate::NoHint);
                // Resends the key to the table so that it moves focus as Tab does outside an
                // editor. Returning true keeps the editor from also handling the original key.
                QKeyEvent tab(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
                QCoreApplication::sendEvent(grid_, &tab);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        const InputRow* row = index.isValid() ? CellRow(index.row(), index.column()) : nullptr;
        // Cells without a catalogue row, and help events other than tooltips, get the default
        // behaviour.
        if (event->type() != QEvent::ToolTip || !row) return QStyledItemDelegate::helpEvent(event, view, option, index);
        // Passing the cell's rectangle hides the tip once the cursor leaves that cell.
        QToolTip::showText(event->globalPos(), Q(row->tooltip), view, view->visualRect(index));
        return true;
    }

private:
    QTableWidget* grid_;
};

}  // namespace

InterferersGroup::InterferersGroup(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "gpbInterferers", "Interferers", {25, 692, 982, 76});  // under " Receiver "
    // Starts with no rows; Write, AddRow or SelectCell create them.
    grid_ = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
    grid_->setObjectName(QStringLiteral("sgdInterferers"));
    // Parented to the table, so it is deleted with it.
    grid_->setItemDelegate(new CellDelegate(grid_));
    // The arrow keys move inside the grid; Tab goes on to the next control.
    grid_->setTabKeyNavigation(false);
    grid_->setGeometry(8, 16, 470, 56);
    for (int col = 0; col < grid_->columnCount(); ++col)
        grid_->setHorizontalHeaderItem(col, new QTableWidgetItem(QString::fromLatin1(kHeadings[col])));
    grid_->setColumnHidden(kHeffColumn, true);
    grid_->horizontalHeader()->setDefaultSectionSize(80);
    grid_->horizontalHeader()->setMinimumSectionSize(20);
    grid_->horizontalHeader()->setFixedHeight(18);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setColumnWidth(0, 110);
    auto* add = Button(this, "btnAddInterferer", "Add interferer", {486, 16, 110, 24});
    auto* remove = Button(this, "btnRemoveInterferer", "Remove interferer", {486, 46, 110, 24});
    connect(add, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveRow(); });
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("lblVerdict"));
    verdict_->setGeometry(606, 14, 368, 58);
    verdict_->setWordWrap(true);
}

void InterferersGroup::ShowEdition(bool edition6) { grid_->setColumnHidden(kHeffColumn, !edition6); }

void InterferersGroup::Read(StudyEntries& e) const
{
    // Every slot is assigned, whether or not the table has its row, so no earlier value survives a
    // read.
    for (std::size_t slot = 0; slot < e.furtherInterferers.size(); ++slot) {
        FurtherInterfererEntries& f = e.furtherInterferers[slot];
        const int row = static_cast<int>(slot);
        for (std::size_t col = 0; col < kColumns.size(); ++col)
            f.*kColumns[col].member = row < grid_->rowCount() ? CellText(grid_, row, static_cast<int>(col)) : "";
    }
}

void InterferersGroup::Write(const StudyEntries& e)
{
    // rows ends as one past the last slot with any non-empty column. Example: only slot 3 filled
    // gives 4 rows, with slots 0 to 2 shown empty.
    int rows = 0;
    for (std::size_t slot = 0; slot < e.furtherInterferers.size(); ++slot)
        for (const auto& column : kColumns)
            if (!(e.furtherInterferers[slot].*column.member).empty()) rows = static_cast<int>(slot) + 1;
    grid_->setRowCount(rows);
    // Every shown cell gets an item, empty ones included.
    for (int row = 0; row < rows; ++row)
        for (std::size_t col = 0; col < kColumns.size(); ++col)
            grid_->setItem(
                row, static_cast<int>(col),
                new QTableWidgetItem(Q(e.furtherInterferers[static_cast<std::size_t>(row)].*kColumns[col].member)));
    NumberRows();
}

QWidget* InterferersGroup::SelectCell(std::string_view entry)
{
    // Names outside the catalogue, and inputs not in the grid, give nullptr.
    const InputRow* row = FindInput(entry);
    if (!row || row->interferer == 0) return nullptr;
    // Example: interferer kFirstFurtherInterferer + 1 is grid row 1.
    const int gridRow = row->interferer - kFirstFurtherInterferer;
    for (std::size_t col = 0; col < kColumns.size(); ++col) {
        if (kColumns[col].member != row->member.further) continue;
        // The table grows enough rows to reach the cell, so an interferer past the last shown row
        // can still be selected.
        if (gridRow >= grid_->rowCount()) grid_->setRowCount(gridRow + 1);
        NumberRows();
        grid_->setCurrentCell(gridRow, static_cast<int>(col));
        return grid_;
    }
    return nullptr;
}

void InterferersGroup::ShowVerdict(const std::string& verdict) { verdict_->setText(Q(verdict)); }

void InterferersGroup::AddRow()
{
    if (grid_->rowCount() >= kMaxRows) return;
    grid_->setRowCount(grid_->rowCount() + 1);
    NumberRows();
    // The new row's first cell becomes current and the table takes focus, so typing starts there.
    grid_->setCurrentCell(grid_->rowCount() - 1, 0);
    grid_->setFocus();
}

void InterferersGroup::RemoveRow()
{
    if (grid_->rowCount() == 0) return;
    // Removes the current row, or the last row when no cell is current.
    const int row = grid_->currentRow() >= 0 ? grid_->currentRow() : grid_->rowCount() - 1;
    grid_->removeRow(row);
    NumberRows();
}

// Row n shows interferer n + 2: the numbers the messages and keys use.
void InterferersGroup::NumberRows()
{
    QStringList numbers;
    // Each label is the row index plus kFirstFurtherInterferer.
    for (int row = 0; row < grid_->rowCount(); ++row) numbers << QString::number(row + kFirstFurtherInterferer);
    grid_->setVerticalHeaderLabels(numbers);
}

TabStops InterferersGroup::TabOrder() const
{
    // The table is a single tab stop; the arrow keys move among its cells.
    return NamedControls(this, {"sgdInterferers", "btnAddInterferer", "btnRemoveInterferer"});
}

}  // namespace fsi
