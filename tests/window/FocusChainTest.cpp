// The window's focus chain, the order in which Tab visits the controls, as a
// table of control names: a change of the window's parts that reorders it
// shows here; a change of the order on purpose edits the table.

#include "WindowFixture.h"

#include <QTabBar>

#include <string>
#include <vector>

namespace fsi::testing {
namespace {

// Every widget Tab can stop at, hidden ones and those of the other pages
// included, in the order of the chain. A radio group's items ("item0") are
// named with their group; only the chosen item of a group is a Tab stop.
std::vector<std::string> FocusChain(QWidget* window)
{
    std::vector<std::string> names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        // The tab row's scroll arrows belong to Qt's tab bar, not to the layout.
        if (qobject_cast<QTabBar*>(w->parentWidget())) continue;
        std::string name = w->objectName().toStdString();
        const std::string parent = w->parentWidget()->objectName().toStdString();
        if (parent.starts_with("rdg")) name = parent + "/" + name;
        names.push_back(name);
    }
    return names;
}

TEST_F(WindowTest, TabVisitsTheControlsInTheOrderOfTheTable)
{
    const std::vector<std::string> expected = {
        "pgc1",
        "qt_tabwidget_tabbar",
        // Over the tab row.
        "btnPrint",
        "btnClose",
        "btnOpenStudy",
        "btnSaveStudyAs",
        "btnReport",
        // Page "Graphic".
        "scrGraphic",
        // Page "Parameters".
        "scrParameters",
        "edtProjectName",
        "edtResultsPath",
        "edtFreq",
        "edtEmedian",
        "btnEdefault",
        "edtEminimum",
        "rdgPR/item0",
        "edtPR",
        "rdgPRMode/item2",
        "cmbRXtype",
        "edtWantedName",
        "edtPowerWanted",
        "edtHeffWanted",  // left of Hant on its row
        "edtHantWanted",
        "chkWantedETropo",
        "edtDistance",
        "edtInterfererName",
        "edtPowerInterferer",
        "edtHeffInterferer",  // left of Hant on its row
        "edtHantInterferer",
        "chkInterfererESteady",
        "chkInterfererETropo",
        "BtnSwapWantedInterferer",
        "edtMinimumFS",
        "chkKeepOldGraph",
        "edtLabel",
        "rdbdBuVm",
        "rdbdbm",
        "rdbdBmicroVolt",
        "rdbmicroVolt",
        "rdbSmeter",
        "edtRxAntGain",
        "btninfo",
        "btnOK",
        "btnDemo",
        "edtMAXIMUMFS",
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
        // Page "Tabular results".
        "scrTabularResults",
        "sgd1",
        "sgd2",
        "sgdLine",
        // "Path and time", on the page "Parameters" but last in the chain.
        "edtTropoTime",
        "edtSeaFrom",
        "edtSeaTo",
        "rdgSeaType/item0",
        // The edition and the group " Receiver ", added after "Path and time".
        "cmbEdition",
        "edtRxHeight",
        "cmbRxArea",
        "edtR2",
        "edtLocationsWanted",
        "edtLocationsInterferer",
        // "Interferers", after the group " Receiver ".
        "sgdInterferers",
        "btnAddInterferer",
        "btnRemoveInterferer",
    };
    EXPECT_EQ(FocusChain(window.get()), expected);
}

}  // namespace
}  // namespace fsi::testing
