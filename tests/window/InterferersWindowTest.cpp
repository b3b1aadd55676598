// The grid "Interferers": rows added and removed, read into the study, a bad
// cell named and focused; the verdict, the line grid and the hover line of a
// study with further interferers.

#include "WindowFixture.h"

#include "common/NumberText.h"
#include "study/InputCatalogue.h"
#include "ui/GridModel.h"
#include "ui/PictureWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

#include <string>

namespace fsi::testing {
namespace {

// Helpers over the grid "sgdInterferers". Each call looks the grid up again by name, so the
// helpers keep working while rows are added and removed.
class InterferersWindowTest : public WindowTest {
protected:
    QTableWidget* Grid() const { return Find<QTableWidget>("sgdInterferers"); }
    // setItem hands the new item to the table, which owns it and replaces any item already in that
    // cell. The text is set directly, without typing.
    void SetCell(int row, int col, const char* text) { Grid()->setItem(row, col, new QTableWidgetItem(text)); }
    std::string RowHeading(int row) const { return Grid()->verticalHeaderItem(row)->text().toStdString(); }
    // What the mouse resting on a cell shows.
    std::string HoverText(int row, int col) const
    {
        // Hiding first matters: if the event shows no tooltip, QToolTip::text() would still return
        // the text of the previous call.
        QToolTip::hideText();
        // The help event carries the cell's centre in viewport coordinates and the same point in
        // global ones. Sent synchronously to the viewport, it shows the tooltip at once, so the
        // text can be read back.
        const QPoint centre = Grid()->visualRect(Grid()->model()->index(row, col)).center();
        QHelpEvent help(QEvent::ToolTip, centre, Grid()->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(Grid()->viewport(), &help);
        return QToolTip::text().toStdString();
    }
};

TEST_F(InterferersWindowTest, EachCellsTooltipIsItsInterferersCatalogueRow)
{
    // Edition index 1 brings up the Heff column, which the last case (column 5) needs.
    Find<QComboBox>("cmbEdition")->setCurrentIndex(1);  // shows "Heff (m)"
    // Three rows: interferers 2, 3 and 4, in grid rows 0 to 2.
    for (int i = 0; i < 3; ++i) Click("btnAddInterferer");
    SetCell(1, 1, "40");  // a cell with a value, the others empty
    // Each case pairs a cell with the catalogue row whose tooltip it must show. The cases cover
    // all six columns, and the interferer number in each name is the grid row plus two.
    const struct {
        int row, col;
        const char* control;  // its catalogue row
        const char* starts;
    } cases[] = {
        {0, 0, "sgdInterferers.2.name", "Interferer 2 name: "},
        {1, 1, "sgdInterferers.3.position", "Interferer 3 position (km): km from the wanted station"},
        {2, 2, "sgdInterferers.4.power", "Interferer 4 e.r.p. (W): "},
        {0, 3, "sgdInterferers.2.Hant", "Interferer 2 Hant (m): "},
        {2, 4, "sgdInterferers.4.PR", "Interferer 4 PR (dB): "},
        {1, 5, "sgdInterferers.3.Heff", "Interferer 3 Heff (m): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const InputRow* row = FindInput(c.control);
        ASSERT_NE(row, nullptr);
        const std::string shown = HoverText(c.row, c.col);
        EXPECT_EQ(shown, row->tooltip);
        // rfind from position 0 returning 0 is a starts-with test.
        EXPECT_EQ(shown.rfind(c.starts, 0), 0u) << shown;
    }

    // After the first row goes, the second is interferer 2 and says so.
    Grid()->setCurrentCell(0, 0);
    // The current cell is in row 0, so that row goes and the old row 1 moves up to row 0.
    Click("btnRemoveInterferer");
    EXPECT_EQ(HoverText(0, 1), FindInput("sgdInterferers.2.position")->tooltip);
}

TEST_F(InterferersWindowTest, TabLeavesTheGridAlsoFromACellBeingEditedKeepingItsText)
{
    Click("btnAddInterferer");
    Click("btnAddInterferer");
    QTableWidget* grid = Grid();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // From (0, 0), Right then Down gives (1, 1): the arrows stay inside the grid.
    QTest::keyClick(grid, Qt::Key_Right);  // the arrows move inside
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    // Tab leaves the grid for the next stop, and two Shift+Tabs go back through the grid to the
    // stop before it.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), Find("btnAddInterferer"));
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->focusWidget(), Find("chkMarkRanges"));

    // Typing in a cell edits it; Tab keeps what was typed and goes on, as
    // Shift+Tab goes back.
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward);
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        // A printable key on a cell opens an editor with that key as its first character. So '2'
        // then '5' gives "25", and '-' then '7' gives "-7".
        QTest::keyClick(grid, forward ? '2' : '-');
        auto* editor = qobject_cast<QLineEdit*>(window->focusWidget());
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(grid->isAncestorOf(editor));
        QTest::keyClick(editor, forward ? '5' : '7');
        QTest::keyClick(editor, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(window->focusWidget(), Find(forward ? "btnAddInterferer" : "chkMarkRanges"));
        EXPECT_EQ(grid->item(1, 1)->text().toStdString(), forward ? "25" : "-7");
        // furtherInterferers[1] is grid row 1, so the committed text also reaches what the study
        // reads.
        EXPECT_EQ(window->ReadStudyEntries().furtherInterferers[1].position, forward ? "25" : "-7");
    }
}

TEST_F(InterferersWindowTest, RowsAreInterferersTwoToTenAndABadCellGetsTheFocus)
{
    EXPECT_EQ(Grid()->rowCount(), 0);
    // Twelve clicks give only nine rows: rows stop at interferer 10.
    for (int i = 0; i < 12; ++i) Click("btnAddInterferer");
    EXPECT_EQ(Grid()->rowCount(), 9);  // interferers 2 to 10
    EXPECT_EQ(RowHeading(0), "2");
    EXPECT_EQ(RowHeading(8), "10");
    // With the last row current, seven removals leave rows 0 and 1.
    Grid()->setCurrentCell(8, 0);
    for (int i = 0; i < 7; ++i) Click("btnRemoveInterferer");
    ASSERT_EQ(Grid()->rowCount(), 2);

    // Row 0 is valid in every column; row 1 holds "x" in column 1, the position, and its PR in
    // column 4.
    for (const auto& [col, text] : {std::pair{0, "NORTH"}, {1, "-40"}, {2, "100"}, {3, "150"}, {4, "10"}})
        SetCell(0, col, text);
    for (const auto& [col, text] : {std::pair{1, "x"}, {2, "10"}, {3, "50"}, {4, "-30"}}) SetCell(1, col, text);
    const StudyEntries read = window->ReadStudyEntries();
    EXPECT_EQ(read.furtherInterferers[0].name, "NORTH");
    EXPECT_EQ(read.furtherInterferers[0].position, "-40");
    EXPECT_EQ(read.furtherInterferers[1].pr, "-30");
    // An interferer past the grid's rows reads as empty.
    EXPECT_EQ(read.furtherInterferers[2].position, "");

    // The single error names grid row 1 as interferer 3 and the column by its caption, puts the
    // focus on that cell and leaves the verdict empty.
    Click("btnOK");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Interferer 3 position (km): 'x' is not a valid floating point value."),
              std::string::npos)
        << Errors()[0];
    EXPECT_EQ(window->focusWidget(), Grid());
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(Grid()->currentColumn(), 1);
    EXPECT_EQ(LabelText("lblVerdict"), "");

    // Removing the first row makes the second interferer 2.
    SetCell(1, 1, "60");
    Grid()->setCurrentCell(0, 0);
    Click("btnRemoveInterferer");
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(RowHeading(0), "2");
    // The moved row keeps its position, and the entry after it is empty.
    EXPECT_EQ(window->ReadStudyEntries().furtherInterferers[0].position, "60");
    EXPECT_EQ(window->ReadStudyEntries().furtherInterferers[1].position, "");
}

TEST_F(InterferersWindowTest, AStudyWithThemShowsTheVerdictTheLineAndTheAggregateUnderTheMouse)
{
    // Without further interferers, cell (7, 15) of the line grid holds the interferer's name from
    // the parameters page; once NORTH is in the study, the same cell shows NORTH.
    Click("btnOK");
    const GridModel& line = window->LineGrid();
    EXPECT_EQ(line.Cell(7, 15), "INTERFERER");
    EXPECT_EQ(LabelText("lblVerdict"), "");

    Click("btnAddInterferer");
    for (const auto& [col, text] : {std::pair{0, "NORTH"}, {1, "-40"}, {2, "100"}, {3, "150"}, {4, "10"}})
        SetCell(0, col, text);
    SetEdit("edtServiceRadius", "20");
    SetEdit("edtDistance", "300");  // 3.91 pixels per km: the pixel 391 right of the axis is 100 km
    Click("btnOK");
    ASSERT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_EQ(LabelText("lblVerdict").rfind("Protected to 20.0 km: ", 0), 0u) << LabelText("lblVerdict");
    EXPECT_EQ(line.Cell(7, 15), "NORTH");

    auto* img1 = Find<PictureWidget>("img1");
    // The axis starts at pixel 30, so pixel 421 lies 391 pixels right of it, which is 100 km at
    // the scale checked below.
    const int x100 = 30 + 391;
    // 391 / KX = 100 holds only for KX = 3.91 pixels per km.
    ASSERT_NEAR(391 / window->ShownScale().KX, 100, 1e-9);
    QTest::mouseMove(img1, QPoint(x100, img1->height() / 2));
    QApplication::processEvents();
    const std::string text = LabelText("lblReadout");
    // one reformats a line cell's value the way the readout shows it.
    const auto one = [](const std::string& cell) { return FormatFixed(ParseDecimal(cell), 0, 1); };
    // At 100 km, the readout must show columns 3 and 4 of line row 100, then that row's cell 7, in
    // this order.
    EXPECT_NE(text.find(" dBµV/m · I s " + one(line.Cell(3, 100)) + " · I t " + one(line.Cell(4, 100)) + " dBµV/m · " +
                        line.Cell(7, 100)),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace fsi::testing
