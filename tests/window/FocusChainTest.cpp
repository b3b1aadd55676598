// The window's focus chain, the order in which Tab visits the controls: as a
// table of control names (a change of the order on purpose edits the table),
// as reading order worked out from the controls' places on the page
// "Parameters" (a control added out of its place shows there, whatever the
// table says), and as the keyboard walks it.

#include "WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace fsi::testing {
namespace {

bool IsTabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// Every widget Tab can stop at, hidden ones and those of the other pages
// included, in the order of the chain. Only the chosen item of a radio
// group is a Tab stop.
std::vector<QWidget*> ChainedStops(QWidget* window)
{
    std::vector<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!IsTabStop(w)) continue;
        // The tab row's scroll arrows belong to Qt's tab bar, not to the layout.
        if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
        stops.push_back(w);
    }
    return stops;
}

// A radio group's items ("item0") are named with their group.
std::string NameOf(const QWidget* w)
{
    std::string name = w->objectName().toStdString();
    const std::string parent = w->parentWidget()->objectName().toStdString();
    if (parent.starts_with("rdg")) name = parent + "/" + name;
    return name;
}

std::vector<std::string> Names(const std::vector<QWidget*>& widgets)
{
    std::vector<std::string> names;
    for (const QWidget* w : widgets) names.push_back(NameOf(w));
    return names;
}

TEST_F(WindowTest, TabVisitsTheControlsInTheOrderOfTheTable)
{
    const std::vector<std::string> expected = {
        "pgc1",
        "qt_tabwidget_tabbar",
        // Over the tab row, left to right.
        "btnOpenStudy",
        "btnSaveStudyAs",
        "btnReport",
        "btnPrint",
        "btnClose",
        // Page "Parameters", the left column.
        "scrParameters",
        "edtProjectName",
        "edtResultsPath",
        "edtFreq",
        "edtEmedian",
        "btnEdefault",  // right of E comfort
        "edtEminimum",
        "rdgPR/item0",
        "edtPR",  // beside "other (dB)"
        "rdgPRMode/item2",
        "cmbRXtype",
        "edtMinimumFS",
        "chkKeepOldGraph",
        "edtLabel",
        "btnDemo",       // under " Graphic "
        "edtMAXIMUMFS",  // hidden, under "Demo"
        "rdbdBuVm",      // " Left scale ", beside " Graphic " and "Demo": its chosen unit
        "edtRxAntGain",
        "edtRxHeight",  // " Receiver "
        "cmbRxArea",
        "edtR2",
        "edtLocationsWanted",
        "edtLocationsInterferer",
        // The middle column.
        "edtWantedName",
        "edtPowerWanted",
        "edtHeffWanted",  // left of Hant on its row
        "edtHantWanted",
        "chkWantedETropo",
        "edtDistance",
        "edtInterfererName",
        "edtPowerInterferer",
        "edtHeffInterferer",
        "edtHantInterferer",
        "chkInterfererESteady",
        "chkInterfererETropo",
        "BtnSwapWantedInterferer",
        "btninfo",
        "btnOK",
        "edtTropoTime",  // "Path and time"
        "edtSeaFrom",
        "edtSeaTo",
        "rdgSeaType/item0",
        "cmbEdition",
        // The right column.
        "edtLATA",
        "edtLONA",
        "edtLATB",
        "edtLONB",
        "btnComputeDX",
        "edtWWloc1",
        "edtWWloc2",
        "btnComputeDXWWL",
        "edtServiceRadius",
        "chkMarkRanges",
        // "Interferers", under the three columns.
        "sgdInterferers",
        "btnAddInterferer",
        "btnRemoveInterferer",
        // Page "Graphic".
        "scrGraphic",
        // Page "Tabular results".
        "scrTabularResults",
        "sgd1",
        "sgd2",
        "sgdLine",
    };
    EXPECT_EQ(Names(ChainedStops(window.get())), expected);
}

// The page's controls in the chain follow one another, and each next one on
// the page lies in the same column or one further right, and in its column
// below the previous one (starting lower than its middle) or right of it (a
// control beside a taller one, a second field on a row, the second of two
// sub-columns). A group wider than a column lies under all three and is read
// last.
TEST_F(WindowTest, TabReadsTheParametersPageColumnByColumnTopToBottom)
{
    auto* page = Find<QScrollArea>("scrParameters")->widget();
    const std::vector<QWidget*> chain = ChainedStops(window.get());
    std::vector<std::size_t> onPage;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (page->isAncestorOf(chain[i])) onPage.push_back(i);
    ASSERT_FALSE(onPage.empty());
    EXPECT_EQ(onPage.back() - onPage.front(), onPage.size() - 1) << "a control of another page among the page's";
    std::vector<QWidget*> stops;
    for (const std::size_t i : onPage)
        if (chain[i]->isVisibleTo(page)) stops.push_back(chain[i]);

    // The columns start where the three top groups start.
    const int columnStarts[] = {Find("gpbSystem")->x(), Find("gpbWanted")->x(), Find("gpbDX")->x()};
    const auto blockOf = [&](QWidget* w) {
        while (w->parentWidget() != page) w = w->parentWidget();
        return w;
    };
    const auto columnOf = [&](QWidget* w) {
        const QRect block = blockOf(w)->geometry();
        int column = 0;
        while (column < 2 && block.left() >= columnStarts[column + 1]) ++column;
        const bool wider = column < 2 && block.right() >= columnStarts[column + 1];
        return wider ? 3 : column;
    };
    const auto placeOf = [&](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };

    for (std::size_t i = 1; i < stops.size(); ++i) {
        const std::string step = NameOf(stops[i - 1]) + " -> " + NameOf(stops[i]);
        SCOPED_TRACE(step);
        const int column = columnOf(stops[i]);
        const int previousColumn = columnOf(stops[i - 1]);
        EXPECT_GE(column, previousColumn);
        if (column != previousColumn) continue;
        const QRect previous = placeOf(stops[i - 1]);
        const QRect next = placeOf(stops[i]);
        const bool below = next.top() > previous.center().y();
        const bool right = next.left() > previous.right();
        EXPECT_TRUE(below || right) << "from " << previous.x() << "," << previous.y() << " to " << next.x() << ","
                                    << next.y();
    }
    // Every column is visited, "Interferers" last.
    EXPECT_EQ(columnOf(stops.front()), 0);
    EXPECT_EQ(columnOf(stops.back()), 3);
}

// Tab from the tab row, over a window in a P.1546-6 study (Heff and the
// receiver enabled) with a further interferer: the focus goes through the
// table's controls that are shown and enabled, radio groups on their chosen
// item, out of every grid, and back to the tab row.
TEST_F(WindowTest, TheKeyboardWalksTheParametersPageInTheTablesOrder)
{
    Find<QComboBox>("cmbEdition")->setCurrentIndex(1);
    Click("btnAddInterferer");
    Find<QRadioButton>("rdbSmeter")->setChecked(true);
    window->activateWindow();
    QApplication::processEvents();

    std::vector<std::string> expected;
    for (QWidget* w : ChainedStops(window.get()))
        if (w->isVisible() && w->isEnabled() && w != Find("pgc1")) expected.push_back(NameOf(w));

    QWidget* tabRow = Find("qt_tabwidget_tabbar");
    tabRow->setFocus();
    std::vector<std::string> walked{NameOf(tabRow)};
    for (std::size_t i = 0; i < expected.size() + 5; ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        if (window->focusWidget() == tabRow) break;
        walked.push_back(NameOf(window->focusWidget()));
    }
    EXPECT_EQ(walked, expected);
    for (const char* name : {"edtHeffWanted", "rdbSmeter", "edtRxHeight", "sgdInterferers", "btnRemoveInterferer"})
        EXPECT_NE(std::find(walked.begin(), walked.end(), name), walked.end()) << name;

    // Shift+Tab walks back the same way.
    std::vector<std::string> back;
    for (std::size_t i = 0; i < walked.size(); ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        back.insert(back.begin(), NameOf(window->focusWidget()));
    }
    EXPECT_EQ(back, walked);
}

}  // namespace
}  // namespace fsi::testing
