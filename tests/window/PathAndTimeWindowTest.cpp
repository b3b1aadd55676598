/*
 * Tests the group "Path and time" on the page "Parameters": where it sits, its texts and places at
 * first start, and how its entries round-trip through the form state. They also check the check
 * box captions and the remark that follow those entries, the study the entries feed, and the swap
 * of stations. The study check runs ComputeStudyTables on the same entries into memory grids and
 * compares the result with the window's results grid. After each error message the tests check
 * which entry has the focus and what the entries hold.
 */
#include "SilentMessages.h"
#include "WindowFixture.h"

#include "common/Error.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"
#include "ui/GridModel.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace fsi::testing {
namespace {

class PathAndTimeWindowTest : public WindowTest {
protected:
    std::string Caption(const char* checkBox) const { return Find<QCheckBox>(checkBox)->text().toStdString(); }
    // The sea type radio group, with its two items.
    RadioGroup* SeaType() const { return Find<RadioGroup>("rdgSeaType"); }
};

TEST_F(PathAndTimeWindowTest, GroupSitsInFreeSpaceOfTheParametersPage)
{
    auto* group = Find<QGroupBox>("gpbPathAndTime");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Path and time"));
    // Its parent is the page itself, not another group.
    EXPECT_EQ(group->parentWidget()->objectName(), QStringLiteral("tabParameters"));
    // Inside what a window of the default 1024 x 722 shows of the page.
    EXPECT_LE(group->geometry().right(), 1016);
    EXPECT_LE(group->geometry().bottom(), 640);
    // Over none of the page's other controls.
    for (QWidget* other : group->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden children are skipped, as they take no room.
        if (other == group || other->isHidden()) continue;
        EXPECT_FALSE(other->geometry().intersects(group->geometry())) << other->objectName().toStdString();
    }
    struct Control {
        const char* name;
        const char* label;
    } const controls[] = {{"edtTropoTime", "Tropo time (%)"}, {"edtSeaFrom", "Sea from (km)"}, {"edtSeaTo", "to (km)"}};
    for (const auto& c : controls) {
        EXPECT_EQ(Find(c.name)->parentWidget(), group) << c.name;
        // Each entry's label is named after the entry, with the suffix "Label".
        EXPECT_EQ(LabelText((std::string(c.name) + "Label").c_str()), c.label);
    }
    EXPECT_EQ(SeaType()->title(), QStringLiteral("Sea type"));
    ASSERT_EQ(SeaType()->ItemCount(), 2);
    EXPECT_EQ(SeaType()->Item(0)->text(), QStringLiteral("cold sea"));
    EXPECT_EQ(SeaType()->Item(1)->text(), QStringLiteral("warm sea"));
}

TEST_F(PathAndTimeWindowTest, FirstStartShowsTheClassicTexts)
{
    EXPECT_EQ(EditText("edtTropoTime"), "1");
    EXPECT_EQ(EditText("edtSeaFrom"), "");
    EXPECT_EQ(EditText("edtSeaTo"), "");
    EXPECT_EQ(SeaType()->ItemIndex(), 0);
    EXPECT_EQ(Caption("chkWantedETropo"), "show wanted tropo (1% of time) (red) ");
    EXPECT_EQ(Caption("chkInterfererETropo"), "show interferer tropo (1% of time) (red) ");
    // Their places, and the stored widths unless the caption needs more.
    const auto fitted = [&](const char* name, QRect stored) {
        stored.setWidth(std::max(stored.width(), Find<QCheckBox>(name)->sizeHint().width()));
        return stored;
    };
    EXPECT_EQ(Find("chkWantedETropo")->geometry(), fitted("chkWantedETropo", QRect(32, 106, 193, 17)));
    EXPECT_EQ(Find("chkInterfererETropo")->geometry(), fitted("chkInterfererETropo", QRect(32, 130, 201, 17)));
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land path.");
}

TEST_F(PathAndTimeWindowTest, EntriesRoundTripThroughTheFormStateAndNameThemselves)
{
    const QRect classicPlace = Find("chkWantedETropo")->geometry();
    // Starting from the current form state changes only the four entries set below.
    FormState form = window->ReadFormState();
    form.study.edtTropoTime = "10";
    form.study.edtSeaFrom = "5";
    form.study.edtSeaTo = "40";
    form.study.rdgSeaType = 1;
    window->WriteFormState(form);

    EXPECT_EQ(EditText("edtTropoTime"), "10");
    EXPECT_EQ(SeaType()->ItemIndex(), 1);
    const FormState back = window->ReadFormState();
    EXPECT_EQ(back.study.edtTropoTime, "10");
    EXPECT_EQ(back.study.edtSeaFrom, "5");
    EXPECT_EQ(back.study.edtSeaTo, "40");
    EXPECT_EQ(back.study.rdgSeaType, 1);

    EXPECT_EQ(Caption("chkWantedETropo"), "show wanted tropo (10% of time) (red) ");
    EXPECT_EQ(Caption("chkInterfererETropo"), "show interferer tropo (10% of time) (red) ");
    EXPECT_GE(Find("chkWantedETropo")->width(), Find<QCheckBox>("chkWantedETropo")->sizeHint().width());
    EXPECT_EQ(Find("chkWantedETropo")->pos(), QPoint(32, 106));  // widened, not moved
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land and warm sea path.");

    // Typing follows at once; a text that is no valid percentage keeps the last.
    SetEdit("edtTropoTime", "2.5");
    EXPECT_EQ(Caption("chkWantedETropo"), "show wanted tropo (2.5% of time) (red) ");
    SetEdit("edtTropoTime", "60");
    EXPECT_EQ(Caption("chkWantedETropo"), "show wanted tropo (2.5% of time) (red) ");
    // With the stretch from 0 to 40 km and a 40 km distance, the whole path is sea, so land drops
    // out of the remark.
    SetEdit("edtSeaFrom", "0");
    SetEdit("edtDistance", "40");
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over warm sea path.");
    // The sea type alone switches the remark to cold sea.
    SeaType()->SetItemIndex(0);
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over cold sea path.");

    // Back to the defaults: the classic texts and places again.
    window->WriteFormState(FormState{});
    EXPECT_EQ(Caption("chkWantedETropo"), "show wanted tropo (1% of time) (red) ");
    EXPECT_EQ(Find("chkWantedETropo")->geometry(), classicPlace);
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land path.");
}

TEST_F(PathAndTimeWindowTest, StudyUsesTheGroupsEntriesAndErrorsNameThem)
{
    SetEdit("edtTropoTime", "5");
    SetEdit("edtSeaFrom", "20");
    SetEdit("edtSeaTo", "150");
    SeaType()->SetItemIndex(1);
    Click("btnOK");
    EXPECT_TRUE(Errors().empty());

    // The same entries go to ComputeStudyTables off the window, with silent messages, a memory
    // label and memory grids. The Init calls set the grids up before the study fills them.
    StudyParameters p;
    p.entries.edtTropoTime = "5";
    p.entries.edtSeaFrom = "20";
    p.entries.edtSeaTo = "150";
    p.entries.rdgSeaType = 1;
    test::SilentMessages silent;
    MemoryLabel label;
    MemoryTextGrid levels(kLevelCols, kLevelInitialRows), table(kFieldStrengthCols, kFieldStrengthRows);
    InitLevelGrid(levels);
    InitFieldStrengthGrid(table);
    ComputeStudyTables(p, silent, label, levels, table);
    // Five rows, from 1 to 1000, are compared in every column from kColWantedSteady to
    // kColInterfererTropoPr.
    for (int row : {1, 20, 100, 199, 1000})
        for (int col = kColWantedSteady; col <= kColInterfererTropoPr; ++col)
            EXPECT_EQ(window->ResultsGrid().Cell(col, row), table.Cell(col, row)) << col << ", " << row;

    // Sea to at 10 km lies before Sea from at 20 km, and the message quotes the 10 km.
    SetEdit("edtSeaTo", "10");  // before its start
    Click("btnOK");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("10 km"), std::string::npos) << Errors()[0];
}

TEST_F(PathAndTimeWindowTest, SwapTakesEachStationsCoastAlongAndCloseKeepsIt)
{
    // After the swap, distances count from the other station: with 70 km, 5 to 20 km becomes 70 -
    // 20 = 50 to 70 - 5 = 65 km.
    SetEdit("edtDistance", "70");
    SetEdit("edtSeaFrom", "5");
    SetEdit("edtSeaTo", "20");
    Click("BtnSwapWantedInterferer");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(EditText("edtWantedName"), "INTERFERER");
    EXPECT_EQ(EditText("edtSeaFrom"), "50");
    EXPECT_EQ(EditText("edtSeaTo"), "65");
    // Closing the window stores the swapped stretch in the settings.
    window->close();
    EXPECT_EQ(settings.stored.study.edtSeaFrom, "50");
    EXPECT_EQ(settings.stored.study.edtSeaTo, "65");

    // A stretch that cannot be mirrored: the message names the entry, nothing moves.
    OpenWindow();
    SetEdit("edtSeaFrom", "5");
    SetEdit("edtSeaTo", "");
    const std::string wantedName = EditText("edtWantedName");
    Click("BtnSwapWantedInterferer");
    ASSERT_EQ(Errors().size(), 1u);
    // The message begins with the entry's caption and the focus goes to that entry, while the
    // wanted name and Sea from stay unchanged.
    EXPECT_EQ(Errors()[0].rfind("Sea to (km)", 0), 0u) << Errors()[0];
    EXPECT_EQ(window->focusWidget(), Find("edtSeaTo"));
    EXPECT_EQ(EditText("edtWantedName"), wantedName);
    EXPECT_EQ(EditText("edtSeaFrom"), "5");
}

}  // namespace
}  // namespace fsi::testing
