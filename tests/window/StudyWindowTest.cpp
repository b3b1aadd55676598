// The window's "OK ! ": what it shows after a run is what the same run
// without the window gives; a failed run keeps the last good results.

#include "NoPage.h"
#include "SilentMessages.h"
#include "WindowFixture.h"

#include "common/ErrorText.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "common/Error.h"
#include "graph/DrawingInterference.h"
#include "graph/HeadlessStudy.h"
#include "graph/QtRasterCanvas.h"
#include "study/StudyRun.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"
#include "ui/GridModel.h"
#include "ui/PictureWidget.h"
#include "ui/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace fsi::testing {
namespace {

// The same studies without the window, on a picture of the window's size:
// what the window must show after the same runs.
class HeadlessTwin {
public:
    HeadlessTwin() = default;
    // Runs the entries once, at construction.
    explicit HeadlessTwin(const StudyEntries& entries) { Run(entries); }
    // Each Run reuses the same study, so a second Run builds on the first, as a second click on OK
    // does in the window.
    void Run(const StudyEntries& entries)
    {
        p.entries = entries;
        try {
            // An Error is swallowed, so a failed run leaves the twin's last results in place, as
            // the window keeps its own.
            study.Run(p, messages, page);
        } catch (const Error&) {}
    }
    const QImage& Picture() { return study.Picture(); }

private:
    // Screen size less a fixed margin; a 1920x1080 screen gives 1893x968.
    static QSize WindowPictureSize()
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        return {screen.width() - 27, screen.height() - 112};
    }

    test::SilentMessages messages;
    test::NoPage page;
    // The same fixed time as the window tests, so the caption blocks of both pictures match.
    test::FixedClock clock{kWindowTestClock};

public:
    // p must be declared before study, because members are built in declaration order and study
    // takes p.entries.
    StudyParameters p;
    HeadlessStudy study{WindowPictureSize().width(), WindowPictureSize().height(), p.entries, clock};
    // Views of the study's results, bound once and read after each Run.
    const MemoryTextGrid& table = study.Table();
    const MemoryTextGrid& levels = study.Levels();
    const GraphCaptions& captions = study.Captions();
};

// Sizes are asserted first so that the loops stay in range. Only the first five differing cells
// are printed, and the total is checked at the end.
void ExpectSameCells(const TextGrid& actual, const TextGrid& expected)
{
    ASSERT_EQ(actual.RowCount(), expected.RowCount());
    ASSERT_EQ(actual.ColCount(), expected.ColCount());
    int differing = 0;
    for (int row = 0; row < expected.RowCount(); ++row)
        for (int col = 0; col < expected.ColCount(); ++col)
            if (actual.Cell(col, row) != expected.Cell(col, row) && ++differing <= 5)
                ADD_FAILURE() << "cell (" << col << ", " << row << "): " << actual.Cell(col, row) << " instead of "
                              << expected.Cell(col, row);
    EXPECT_EQ(differing, 0);
}

class StudyTest : public WindowTest {
protected:
    // Every result the window shows: both grids (as the views read them too),
    // the nine labels the run writes, and the picture.
    void ExpectShows(HeadlessTwin& twin)
    {
        // The grids compared directly, cell by cell.
        ExpectSameCells(window->ResultsGrid(), twin.table);
        ExpectSameCells(window->LevelGrid(), twin.levels);
        auto* sgd1 = Find<QTableView>("sgd1");
        // Shown counts from 1 with row 0 as the header, so (2, 1) reads model index (0, 1).
        EXPECT_EQ(Shown(sgd1, 2, 1), twin.table.Cell(2, 1));
        EXPECT_EQ(Shown(sgd1, 7, 1000), twin.table.Cell(7, 1000));
        auto* sgd2 = Find<QTableView>("sgd2");
        const int lastLevel = twin.levels.RowCount() - 1;
        // The model leaves out the grid's header row, so it has one row fewer than the grid.
        EXPECT_EQ(sgd2->model()->rowCount(), lastLevel);
        EXPECT_EQ(Shown(sgd2, 4, lastLevel), twin.levels.Cell(4, lastLevel));

        const std::pair<const char*, const MemoryLabel*> labels[] = {
            {"lblKfactor", &twin.captions.lblKfactor},       {"lblEmax", &twin.captions.lblEmax},
            {"lblAmplitudeY", &twin.captions.lblAmplitudeY}, {"lblKY", &twin.captions.lblKY},
            {"lblGradY", &twin.captions.lblGradY},           {"lblDmax", &twin.captions.lblDmax},
            {"lblAmplitudeX", &twin.captions.lblAmplitudeX}, {"lblKX", &twin.captions.lblKX},
            {"lblGradX", &twin.captions.lblGradX},
        };
        for (const auto& [name, label] : labels) EXPECT_EQ(LabelText(name), label->Caption()) << name;

        // A pixel-for-pixel comparison of the whole picture.
        EXPECT_TRUE(window->Picture().Image() == twin.Picture()) << "the picture differs";
    }
};

TEST_F(StudyTest, StudyFromFirstStartValuesFillsGridsLabelsAndPictureAndShowsGraphic)
{
    // A real mouse click, unlike Click(), which calls click() directly.
    QTest::mouseClick(Find("btnOK"), Qt::LeftButton);

    EXPECT_TRUE(Errors().empty()) << Errors().front();
    HeadlessTwin twin(StudyEntries{});
    ExpectShows(twin);
    for (const char* name : kScaleLabels) EXPECT_NE(LabelText(name), "") << name;
    EXPECT_NE(LabelText("lblKfactor"), "");
    // A successful run switches to the graph tab.
    EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 1);
    EXPECT_EQ(window->Parameters().FrequencyMHz, 160);
    EXPECT_EQ(window->Picture().size(), window->Picture().Image().size());
    // Not a white page: the wanted tropo curve is red.
    const QImage& picture = window->Picture().Image();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) red += picture.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 100);
}

TEST_F(StudyTest, TheStudyReadsTheControlsAsTheyStandWhenOkIsPressed)
{
    SetEdit("edtFreq", "450");
    SetEdit("edtPowerWanted", "5");
    SetEdit("edtHantInterferer", "37.5");
    SetEdit("edtMinimumFS", "-10");
    Find<RadioGroup>("rdgPR")->SetItemIndex(3);
    SetEdit("edtPR", "-12");
    Find<RadioGroup>("rdgPRMode")->SetItemIndex(0);
    Find<QComboBox>("cmbRXtype")->setCurrentIndex(2);
    Find<QRadioButton>("rdbmicroVolt")->setChecked(true);
    SetEdit("edtLabel", "Site A north");
    Click("btnOK");

    // The same values as the controls above, given straight to the twin.
    StudyEntries entries;
    entries.edtFreq = "450";
    entries.edtPowerWanted = "5";
    entries.edtHantInterferer = "37.5";
    entries.edtMinimumFS = "-10";
    entries.rdgPR = 3;
    entries.edtPR = "-12";
    entries.rdgPRMode = 0;
    entries.cmbRXtype = 2;
    entries.leftScale = LeftScaleUnit::microVolt;
    entries.edtLabel = "Site A north";
    HeadlessTwin twin(entries);
    ExpectShows(twin);
    EXPECT_EQ(window->Parameters().ProtectionRatioDb, -12);
    // The caption block uses the curve label up.
    EXPECT_EQ(EditText("edtLabel"), "");
}

TEST_F(StudyTest, KeepOldGraphicDrawsTheNewCurvesOverTheOldPicture)
{
    Click("btnOK");
    // Copied so that the second run cannot change it.
    const QImage first = window->Picture().Image().copy();
    const std::string emax = LabelText("lblEmax");

    Find<QCheckBox>("chkKeepOldGraph")->setChecked(true);
    SetEdit("edtFreq", "450");
    SetEdit("edtMinimumFS", "-10");
    Click("btnOK");
    EXPECT_TRUE(Errors().empty());

    // The twin runs the default entries first and then the overlay, just as the window did.
    HeadlessTwin twin(StudyEntries{});
    StudyEntries over;
    over.chkKeepOldGraph = true;
    over.edtFreq = "450";
    over.edtMinimumFS = "-10";
    twin.Run(over);
    ExpectShows(twin);
    // Keeping the old graph keeps the first run's plot scale.
    EXPECT_EQ(LabelText("lblEmax"), emax);  // the old plot scale stays
    EXPECT_FALSE(window->Picture().Image() == first);
    // ... and the old picture is still there under the new curves.
    StudyEntries alone = over;
    alone.chkKeepOldGraph = false;
    // A fresh twin running only the second entries draws something different, so the old curves
    // are still under the new ones.
    EXPECT_FALSE(window->Picture().Image() == HeadlessTwin(alone).Picture());
    EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 1);
}

TEST_F(StudyTest, AnEntryThatIsNoNumberShowsTheErrorAndLeavesTheLastGoodResults)
{
    Click("btnOK");
    HeadlessTwin first(StudyEntries{});
    // Moved off the graph tab, to show that a failed run does not switch tabs.
    Find<QTabWidget>("pgc1")->setCurrentIndex(0);

    SetEdit("edtFreq", "450");
    SetEdit("edtHantWanted", "forty");
    Click("btnOK");

    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("forty"), std::string::npos) << Errors()[0];
    // The text is already in its box form, so ErrorBoxText leaves it unchanged.
    EXPECT_EQ(Errors()[0], ErrorBoxText(Errors()[0]));  // already in its box form
    // Nothing the user saw changed: both grids, the K factor and the scale
    // labels, and the picture are the first study's. The frequency the run
    // read is still recorded for "default".
    ExpectShows(first);
    EXPECT_EQ(window->Parameters().FrequencyMHz, 450);
    EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 0);

    // The window stays usable.
    SetEdit("edtHantWanted", "40");
    Click("btnOK");
    // Still one error: the mended run adds none, and the record is not cleared.
    EXPECT_EQ(Errors().size(), 1u);
    StudyEntries mended;
    mended.edtFreq = "450";
    HeadlessTwin twin(mended);
    ExpectShows(twin);
}

TEST_F(StudyTest, FrequencyOutsideTheBandWarnsAndTheRunGoesOn)
{
    SetEdit("edtFreq", "3500");
    Click("btnOK");
    // Out of band is a plain message, not an error, and the run is still drawn.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Frequency must be > 30 MHz and < 3000 MHz"});
    EXPECT_TRUE(Errors().empty());
    StudyEntries entries;
    entries.edtFreq = "3500";
    HeadlessTwin twin(entries);
    ExpectShows(twin);
    EXPECT_EQ(Find<QTabWidget>("pgc1")->currentIndex(), 1);
}
}  // namespace
}  // namespace fsi::testing
