// The window from the keyboard: Enter runs what it should, the focus after
// an error, Tab through grids and radio groups.

#include "PlannerFixture.h"

#include "study/FieldStrengthTable.h"

#include <QRadioButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTest>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

// For each of four entries and OK, Return runs the study: the pages switch to index 1 and the
// results cell gets filled.
TEST_F(PlannerTest, EnterInAStudyEntryOrOnOkRunsTheStudy)
{
    for (const char* name : {"edtFreq", "edtDistance", "edtMinimumFS", "edtProjectName", "btnOK"}) {
        SCOPED_TRACE(name);
        Find<QTabWidget>("pgc1")->setCurrentIndex(0);
        // Clearing the cell before each key shows that each pass ran the study anew.
        window->ResultsGrid().SetCell(kColWantedSteady, 1, "");
        QTest::keyClick(Find(name), Qt::Key_Return);
        EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 1);
        EXPECT_NE(window->ResultsGrid().Cell(kColWantedSteady, 1), "");
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PlannerTest, EnterInACalculatorEntryComputesThatCalculatorOnly)
{
    SetEdit("edtLATB", "50.5");
    SetEdit("edtLONB", "4");
    // Key_Enter here and Key_Return below: both keys compute only the calculator whose entry has
    // the focus, filling only its label.
    QTest::keyClick(Find("edtLATB"), Qt::Key_Enter);
    EXPECT_NE(LabelText("lblDX"), "");
    SetEdit("edtWWloc2", "JO20SN");
    QTest::keyClick(Find("edtWWloc2"), Qt::Key_Return);
    EXPECT_EQ(LabelText("lblDXWWloc"), " 88.3  km");
    // No study ran.
    EXPECT_EQ(window->ResultsGrid().Cell(kColWantedSteady, 1), "");
    EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 0);
}

// Each case opens a fresh window, so no entry from the case before lingers.
TEST_F(PlannerTest, AfterAnErrorTheFocusIsInTheEntryWithItsTextSelected)
{
    const struct {
        const char* entry;
        const char* text;
        // Defaulted to null, so cases without a second entry give only two values.
        const char* other = nullptr;  // another entry the case needs, with its text
        const char* otherText = nullptr;
    } cases[] = {
        {"edtDistance", "abc"},
        {"edtDistance", "80.5"},  // the second fails at the interferer's curve
        {"edtFreq", "1 60"},
        {"edtHantWanted", "forty"},
        {"edtMinimumFS", "low"},
        {"edtEmedian", "x"},
        {"edtDistance", "0"},  // in the plot scale
        {"edtSeaFrom", "x", "edtSeaTo", "20"},
        {"edtSeaFrom", "", "edtSeaTo", "20"},
        {"edtSeaTo", "2 0", "edtSeaFrom", "5"},
        {"edtSeaTo", "", "edtSeaFrom", "5"},
        {"edtTropoTime", "60"},
        {"edtServiceRadius", "0"},
        {"edtServiceRadius", "1e9"},
        {"edtEminimum", "1e308"},
        {"edtPowerInterferer", "-"},
        {"edtHantInterferer", "1300"},
        {"edtRxAntGain", "g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " = " + c.text);
        OpenWindow();
        if (c.other) SetEdit(c.other, c.otherText);
        SetEdit(c.entry, c.text);
        // The focus starts on OK, so finding it in the entry shows that the error moved it there.
        Find("btnOK")->setFocus();
        Click("btnOK");
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(FocusedInWindow(), Find(c.entry));
        // The whole text is selected, so the selection equals what was typed, even when that is
        // empty.
        EXPECT_EQ(Find<QLineEdit>(c.entry)->selectedText().toStdString(), c.text);
        // Clearing the shown messages lets the next case's error check start from none.
        messages.shown.clear();
    }
}

// Both Return and Enter press the focused button. The swap moves the typed wanted name to the
// interferer, and btnEdefault replaces the bad "x" in E minimum with "-6".
TEST_F(PlannerTest, EnterPressesTheFocusedButtonAndTabLeavesTheGrids)
{
    struct Case {
        const char* button;
        const char* typedEntry;  // typed before the key
        const char* typed;
        const char* readEntry;  // what the button made of it
        const char* read;
    } const cases[] = {
        {"BtnSwapWantedInterferer", "edtWantedName", "North", "edtInterfererName", "North"},
        {"btnEdefault", "edtEminimum", "x", "edtEminimum", "-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SetEdit(c.typedEntry, c.typed);
            Find(c.button)->setFocus();
            QTest::keyClick(Find(c.button), key);
            EXPECT_EQ(EditText(c.readEntry), c.read);
        }
    }
    EXPECT_TRUE(Errors().empty());

    // Tab goes on from a grid; the arrows move inside it.
    auto* pages = Find<QTabWidget>("pgc1");
    for (const char* grid : {"sgd1", "sgd2"}) {
        SCOPED_TRACE(grid);
        auto* view = Find<QAbstractItemView>(grid);
        // The page holding the grid is made current, so the grid is shown and can take the focus.
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(view)) pages->setCurrentIndex(i);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(view->currentIndex().column(), 1);
        EXPECT_EQ(window->focusWidget(), view);
        // Tab leaves the grid without moving its current cell.
        QTest::keyClick(view, Qt::Key_Tab);
        EXPECT_EQ(view->currentIndex().column(), 1);
        EXPECT_NE(window->focusWidget(), view);
    }
}

TEST_F(PlannerTest, TabIntoARadioGroupLandsOnItsChosenItem)
{
    // Item 3, then item 0, is chosen, each in a new window.
    for (const int chosen : {3, 0}) {
        SCOPED_TRACE(chosen);
        OpenWindow();
        auto* group = Find("rdgPR");
        const auto items = group->findChildren<QRadioButton*>();
        ASSERT_EQ(items.size(), 4);
        items[chosen]->setChecked(true);
        // The last Tab stop before the group, and Tab from there.
        QWidget* before = items[0]->previousInFocusChain();
        // Walks back past the group's items, the group itself, widgets without Tab focus and
        // hidden ones, to the last real stop before the group.
        while (group->isAncestorOf(before) || before == group || !(before->focusPolicy() & Qt::TabFocus) ||
               !before->isVisible())
            before = before->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), items[chosen]);
        QTest::keyClick(items[chosen], Qt::Key_Tab);
        EXPECT_FALSE(group->isAncestorOf(window->focusWidget()));
        // Tab only moves the focus; the chosen item stays checked.
        EXPECT_TRUE(items[chosen]->isChecked());
    }
}

}  // namespace
}  // namespace fsi::testing
