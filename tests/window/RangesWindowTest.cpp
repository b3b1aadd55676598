/*
 * Checks the Ranges group on the parameters page: where it sits and how it is captioned, and that
 * each successful run shows the same seven texts a windowless computation gives. A failed run must
 * blank them, and marks may appear on the picture only while the box is ticked. Texts of changed
 * inputs grey out until the next run, and the radius and box travel through the form state.
 * ExpectedTexts is the reference, computed from bare entries. The fixture's Shown reads the seven
 * labels in the same index order for an element-wise comparison.
 */
#include "SilentMessages.h"
#include "WindowFixture.h"

#include "graph/DrawingInterference.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"
#include "ui/PictureWidget.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fsi::testing {
namespace {

// Label i must show ranges[i], since Shown and ExpectedTexts are compared index by index.
constexpr std::array<const char*, kRangeCount> kRangeLabels = {
    "lblRangeNoiseEmin", "lblRangeNoiseEcomfort", "lblRangeSteady",     "lblRangeTropo",
    "lblRangeUsable",    "lblSeparationSteady",   "lblSeparationTropo",
};

// The seven texts of a study computed without the window, as fsi-study does.
std::array<std::string, kRangeCount> ExpectedTexts(const StudyEntries& entries)
{
    // Only the given entries are set; every other entry keeps its default.
    StudyParameters p;
    p.entries = entries;
    // Messages of the computation go to a test sink instead of the user.
    test::SilentMessages messages;
    MemoryLabel kfactor;
    // Grids of the sizes the study code uses, initialised as a run initialises them before the
    // tables are computed.
    MemoryTextGrid levels(kLevelCols, kLevelInitialRows), table(kFieldStrengthCols, kFieldStrengthRows);
    InitLevelGrid(levels);
    InitFieldStrengthGrid(table);
    // The tables are computed before the ranges from the same parameters, in the order of a full
    // run.
    ComputeStudyTables(p, messages, kfactor, levels, table);
    const StudyRanges ranges = ComputeRanges(p);
    std::array<std::string, kRangeCount> texts;
    for (int i = 0; i < kRangeCount; ++i) texts[i] = ranges[i].text;
    return texts;
}

class RangesWindowTest : public WindowTest {
protected:
    // Reads the seven range labels in kRangeLabels order.
    std::array<std::string, kRangeCount> Shown() const
    {
        std::array<std::string, kRangeCount> texts;
        for (int i = 0; i < kRangeCount; ++i) texts[i] = LabelText(kRangeLabels[i]);
        return texts;
    }
    // Seven empty strings: what is shown before any run and after a failed one.
    static std::array<std::string, kRangeCount> Blank() { return {}; }
};

TEST_F(RangesWindowTest, GroupUnderTheUtilitiesOnTheParametersPage)
{
    auto* group = Find<QGroupBox>("gpbRanges");
    EXPECT_EQ(group->parentWidget()->objectName().toStdString(), "tabParameters");
    EXPECT_EQ(group->title().toStdString(), "Ranges");
    // The group has a fixed pixel rectangle; the loop then checks that no visible direct child of
    // the page overlaps it.
    EXPECT_EQ(group->geometry(), QRect(663, 391, 344, 212));
    // In free space: clear of every other control of the page, and on it.
    QWidget* page = Find("tabParameters");
    for (QWidget* other : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == group || other->isHidden()) continue;
        EXPECT_FALSE(other->geometry().intersects(group->geometry())) << other->objectName().toStdString();
    }
    EXPECT_LE(group->geometry().bottom(), page->height());

    EXPECT_EQ(Find("edtServiceRadius")->parentWidget(), group);
    EXPECT_EQ(LabelText("edtServiceRadiusLabel"), "Service radius (km)");
    EXPECT_EQ(EditText("edtServiceRadius"), "");
    auto* box = Find<QCheckBox>("chkMarkRanges");
    EXPECT_EQ(box->text().toStdString(), "mark ranges on graphic");
    EXPECT_FALSE(box->isChecked());
    // The names fsi-study, the batch, the picture's marks and the report use.
    EXPECT_EQ(LabelText("lblRangeNoiseEminCaption"), "Noise-limited (E min)");
    EXPECT_EQ(LabelText("lblRangeSteadyCaption"), "Interference-limited (steady)");
    EXPECT_EQ(LabelText("lblRangeUsableCaption"), "Usable");
    EXPECT_EQ(LabelText("lblSeparationTropoCaption"), "Separation (tropo)");
    EXPECT_EQ(LabelText("lblSeparationTropoUnit"), "km");
    EXPECT_EQ(Shown(), Blank());  // nothing before the first run
}

TEST_F(RangesWindowTest, EachSuccessfulRunShowsTheSevenTextsOfItsStudy)
{
    // distance and radius are entry texts (an empty radius means none typed); prChoice is the
    // index set in rdgPR.
    struct Case {
        const char* distance;
        const char* radius;
        int prChoice;
    } const cases[] = {
        {"200", "", 0},    // every value a crossing
        {"200", "25", 1},  // a radius typed in
        {"1", "", 0},      // too close: dashes
        {"1000", "7.5", 2},
    };
    for (const auto& c : cases) {
        SetEdit("edtDistance", c.distance);
        SetEdit("edtServiceRadius", c.radius);
        Find<RadioGroup>("rdgPR")->SetItemIndex(c.prChoice);
        Click("btnOK");
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        // Only these three fields are set, so the comparison holds only while the window's other
        // entries equal the StudyEntries defaults.
        StudyEntries entries;
        entries.edtDistance = c.distance;
        entries.edtServiceRadius = c.radius;
        entries.rdgPR = c.prChoice;
        EXPECT_EQ(Shown(), ExpectedTexts(entries)) << c.distance << " " << c.radius;
    }
}

TEST_F(RangesWindowTest, AFailedRunBlanksThem)
{
    Click("btnOK");
    ASSERT_NE(LabelText("lblRangeUsable"), "");

    // "25 km" is not a plain number: the run fails, its error quotes the text, and every range is
    // blanked.
    SetEdit("edtServiceRadius", "25 km");
    Click("btnOK");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("25 km"), std::string::npos) << Errors()[0];
    EXPECT_EQ(Shown(), Blank());

    // Corrected, the run succeeds again and the texts match a reference with only the radius set.
    SetEdit("edtServiceRadius", "25");
    Click("btnOK");
    StudyEntries entries;
    entries.edtServiceRadius = "25";
    EXPECT_EQ(Shown(), ExpectedTexts(entries));

    // A table that fails gives no ranges either.
    SetEdit("edtHantWanted", "1300");
    // A 1300 m antenna height makes the table computation fail; messages were not cleared, so the
    // count is 2: the earlier radius error plus this one.
    Click("btnOK");
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Shown(), Blank());
}

TEST_F(RangesWindowTest, MarksOnThePictureOnlyWhenTheBoxIsTicked)
{
    // Both runs share this mode, so the pictures differ only by the marks.
    Find<RadioGroup>("rdgPRMode")->SetItemIndex(0);
    Click("btnOK");
    const QImage plain = window->Picture().Image().copy();
    // Counts pure blue pixels: the unmarked picture has none, so every blue pixel after ticking
    // comes from the marks.
    int blue = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) blue += plain.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_EQ(blue, 0);

    Find<QCheckBox>("chkMarkRanges")->setChecked(true);
    Click("btnOK");
    ASSERT_TRUE(Errors().empty());
    const QImage& marked = window->Picture().Image();
    EXPECT_FALSE(marked == plain);
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) blue += marked.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_GT(blue, 100);  // the usable range's dashes, between the tropo range's at the same place

    Find<QCheckBox>("chkMarkRanges")->setChecked(false);
    Click("btnOK");
    // Unticking gives back the exact unmarked picture: the marks leave nothing behind.
    EXPECT_TRUE(window->Picture().Image() == plain);
}

TEST_F(RangesWindowTest, ValuesOfChangedInputsStayGreyedUntilTheNextRun)
{
    // Number of range labels currently disabled.
    const auto greyed = [&] {
        int n = 0;
        for (const char* name : kRangeLabels) n += !Find(name)->isEnabled();
        return n;
    };
    // One change of each kind of control, and the actions that change inputs.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a text", [&] { SetEdit("edtFreq", "170"); }},
        {"a check box", [&] { Find<QCheckBox>("chkWantedETropo")->toggle(); }},
        {"a radio group", [&] { Find<RadioGroup>("rdgPR")->SetItemIndex(1); }},
        {"the reception list", [&] { Find<QComboBox>("cmbRXtype")->setCurrentIndex(2); }},
        {"the left scale", [&] { Find<QRadioButton>("rdbSmeter")->setChecked(true); }},
        {"the service radius", [&] { SetEdit("edtServiceRadius", "20"); }},
        {"Swap", [&] { Click("BtnSwapWantedInterferer"); }},
        {"Demo", [&] { Click("btnDemo"); }},
    };
    // Each change starts from a fresh successful run, so all labels are enabled. After the change
    // the texts stay as they were, but all seven turn disabled and the usable range's tooltip says
    // "Out of date".
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Click("btnOK");
        ASSERT_TRUE(Errors().empty()) << Errors().front();
        const auto shown = Shown();
        EXPECT_EQ(greyed(), 0);
        change();
        EXPECT_EQ(Shown(), shown);         // still in sight ...
        EXPECT_EQ(greyed(), kRangeCount);  // ... as out of date
        EXPECT_NE(Find("lblRangeUsable")->toolTip().toStdString().find("Out of date"), std::string::npos);
    }
    // A new run enables them again and clears the tooltip.
    Click("btnOK");
    EXPECT_EQ(greyed(), 0);
    EXPECT_EQ(Find("lblRangeUsable")->toolTip().toStdString(), "");

    // The run uses the curve label up: that is no change of the user's.
    SetEdit("edtLabel", "Hill");
    // The run empties edtLabel itself; that change must not grey the ranges.
    Click("btnOK");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(EditText("edtLabel"), "");
    EXPECT_EQ(greyed(), 0);
}

TEST_F(RangesWindowTest, RadiusAndBoxGoThroughTheFormState)
{
    FormState form = window->ReadFormState();
    EXPECT_EQ(form.study.edtServiceRadius, "");
    EXPECT_FALSE(form.study.chkMarkRanges);
    // The spaces are kept: the text passes through WriteFormState, ReadFormState and
    // ReadStudyEntries as typed.
    form.study.edtServiceRadius = " 12.5 ";
    form.study.chkMarkRanges = true;
    window->WriteFormState(form);
    EXPECT_EQ(EditText("edtServiceRadius"), " 12.5 ");
    EXPECT_TRUE(Find<QCheckBox>("chkMarkRanges")->isChecked());
    const FormState back = window->ReadFormState();
    EXPECT_EQ(back.study.edtServiceRadius, " 12.5 ");
    EXPECT_TRUE(back.study.chkMarkRanges);
    EXPECT_EQ(window->ReadStudyEntries().edtServiceRadius, " 12.5 ");
}

}  // namespace
}  // namespace fsi::testing
