// The choice of the edition in the window: what it enables, where the new
// entries sit, Swap with the effective heights, the note at the top.

#include "WindowFixture.h"

#include <QComboBox>
#include <QGroupBox>

namespace fsi::testing {
namespace {

class EditionWindowTest : public WindowTest {
protected:
    void ChooseEdition(int index) { Find<QComboBox>("cmbEdition")->setCurrentIndex(index); }
};

// The entries only P.1546-6 reads.
const char* const kEdition6Entries[] = {"edtHeffWanted", "edtHeffInterferer",  "edtRxHeight",           "cmbRxArea",
                                        "edtR2",         "edtLocationsWanted", "edtLocationsInterferer"};

TEST_F(EditionWindowTest, TheEditionEnablesWhatItReads)
{
    const auto* edition = Find<QComboBox>("cmbEdition");
    ASSERT_EQ(edition->count(), 2);
    EXPECT_EQ(edition->itemText(0), QStringLiteral("P.1546-1 (2003)"));
    EXPECT_EQ(edition->itemText(1), QStringLiteral("P.1546-6 (2019)"));

    struct State {
        int edition;
        bool edition6Entries;
        bool rxType;
        const char* note;
    } const states[] = {
        {0, false, true, "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land path."},
        {1, true, false, "Based on the propagation curves ITU-R P.1546-6 (2019).\nPropagation over land path."},
        {0, false, true, "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land path."},
    };
    for (const State& s : states) {
        ChooseEdition(s.edition);
        SCOPED_TRACE(s.edition);
        EXPECT_EQ(edition->currentIndex(), s.edition);
        for (const char* name : kEdition6Entries) EXPECT_EQ(Find(name)->isEnabled(), s.edition6Entries) << name;
        EXPECT_EQ(Find("cmbRXtype")->isEnabled(), s.rxType);
        EXPECT_EQ(Find("lblRxTypeNote")->isVisibleTo(window.get()), !s.rxType);
        EXPECT_EQ(LabelText("lblRmq"), s.note);
    }
    // A study file that chose the edition brings it back with it.
    FormState form = window->ReadFormState();
    form.study.cmbEdition = 1;
    window->WriteFormState(form);
    EXPECT_TRUE(Find("edtRxHeight")->isEnabled());
    EXPECT_FALSE(Find("cmbRXtype")->isEnabled());
}

TEST_F(EditionWindowTest, NewEntriesSitInFreeSpaceWithTheirCaptions)
{
    QWidget* page = Find("gpbReceiver")->parentWidget();
    // Inside what a window of the default 1024 x 722 shows, over no other control.
    for (const char* name : {"gpbReceiver", "cmbEdition", "cmbEditionLabel"}) {
        const QRect place = Find(name)->geometry();
        EXPECT_LE(place.bottom(), 690) << name;
        for (QWidget* other : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == Find(name) || other->isHidden() || other->objectName() == "gpbReceiver" ||
                other->objectName().startsWith("cmbEdition"))
                continue;
            EXPECT_FALSE(other->geometry().intersects(place)) << name << " over " << other->objectName().toStdString();
        }
    }
    // Heff beside Hant in each station's group, clear of the group's others.
    for (const char* station : {"Wanted", "Interferer"}) {
        const std::string heff = std::string("edtHeff") + station;
        QWidget* edit = Find(heff.c_str());
        EXPECT_EQ(edit->parentWidget()->objectName().toStdString(), std::string("gpb") + station);
        EXPECT_EQ(LabelText((heff + "Label").c_str()), "Heff (m) ");
        for (QWidget* other : edit->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != edit && other->objectName() != QString::fromStdString(heff + "Label")) {
                EXPECT_FALSE(other->geometry().intersects(edit->geometry())) << other->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(LabelText("edtRxHeightLabel"), "Rx height (m) ");
    EXPECT_EQ(LabelText("edtR2Label"), "R2 (m) ");
    EXPECT_EQ(Find<QComboBox>("cmbRxArea")->count(), 4);
}

TEST_F(EditionWindowTest, SwapMovesTheEffectiveHeightsWithTheirStations)
{
    ChooseEdition(1);
    SetEdit("edtHeffWanted", "-12");
    SetEdit("edtHeffInterferer", "");
    SetEdit("edtLocationsWanted", "90");
    Click("BtnSwapWantedInterferer");
    EXPECT_EQ(EditText("edtHeffWanted"), "");
    EXPECT_EQ(EditText("edtHeffInterferer"), "-12");
    EXPECT_EQ(EditText("edtHantWanted"), "100");
    // The percentages of locations are the planner's demands on the wanted
    // and the interfering field, not the stations': they stay.
    EXPECT_EQ(EditText("edtLocationsWanted"), "90");
}

TEST_F(EditionWindowTest, AP1546_6StudyRunsAndItsErrorsNameTheEntry)
{
    ChooseEdition(1);
    SetEdit("edtFreq", "3800");
    Click("btnOK");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(Messages().empty());  // 30-4000 MHz take no warning in P.1546-6

    SetEdit("edtRxHeight", "0.5");
    Click("btnOK");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Rx height (m)"), std::string::npos) << Errors()[0];
    EXPECT_EQ(window->focusWidget(), Find("edtRxHeight"));
}

}  // namespace
}  // namespace fsi::testing
