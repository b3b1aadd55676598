// The window as a planner uses it: failed runs, overlays, copying and
// files, the hover read-out.

#include "DecodedJpeg.h"
#include "PlannerFixture.h"

#include "cli/StudyCommand.h"
#include "common/NumberText.h"
#include "study/FieldStrengthTable.h"

#include "ui/GridModel.h"
#include "ui/PictureWidget.h"
#include "ui/RadioGroup.h"
#include "ui/ResultGridView.h"
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTest>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(PlannerTest, AFailedRunLeavesTheLastGoodResultsAndSaveWritesThatPicture)
{
    const struct {
        const char* entry;
        const char* text;
    } cases[] = {
        {"edtDistance", "abc"},      // before anything is computed
        {"edtDistance", "80.5"},     // after the background and the wanted curves are drawn
        {"edtDistance", "0"},        // in the plot scale
        {"edtHantInterferer", "x"},  // in the field-strength table
    };
    Click("btnOK");
    ASSERT_TRUE(Errors().empty());
    const Results good = Shown();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " = " + c.text);
        const std::string before = EditText(c.entry);
        SetEdit(c.entry, c.text);
        Click("btnOK");
        EXPECT_EQ(Errors().size(), 1u);
        ExpectSame(Shown(), good);
        messages.shown.clear();
        SetEdit(c.entry, before);
    }

    // "&Save" writes the last good picture.
    Click("btnPrint");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (entry.path().extension() == ".jpg") files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const auto jpeg = DecodeJpegFile(files[0].string());
    ASSERT_TRUE(jpeg.ok) << jpeg.error;
    ASSERT_EQ(QSize(jpeg.width, jpeg.height), good.picture.size());
    double difference = 0;
    for (int y = 0; y < jpeg.height; ++y)
        for (int x = 0; x < jpeg.width; ++x) {
            const QRgb p = good.picture.pixel(x, y);
            const std::uint8_t* q = jpeg.Pixel(x, y);
            difference += std::abs(qRed(p) - q[0]) + std::abs(qGreen(p) - q[1]) + std::abs(qBlue(p) - q[2]);
        }
    EXPECT_LT(difference / (jpeg.width * jpeg.height * 3.0), 2.0);
}

TEST_F(PlannerTest, KeepOldGraphicPlacesTheNewCurvesWithTheScaleThatDrewTheAxes)
{
    SetEdit("edtMinimumFS", "-20");
    Click("btnOK");
    const PlotScale scale = window->ShownScale();
    ASSERT_EQ(scale.BaseLevel, -20);

    // Only the wanted steady curve, with other levels and a changed minimum.
    Find<QCheckBox>("chkKeepOldGraph")->setChecked(true);
    for (const char* box : {"chkWantedETropo", "chkInterfererESteady", "chkInterfererETropo"})
        Find<QCheckBox>(box)->setChecked(false);
    SetEdit("edtMinimumFS", "-30");
    SetEdit("edtPowerWanted", "10");
    Click("btnOK");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(window->ShownScale().BaseLevel, -20);

    const QImage& picture = window->Picture().Image();
    const double level = ParseDecimal(window->ResultsGrid().Cell(kColWantedSteady, 20));
    const int x = 30 + static_cast<int>(Round(20 * scale.KX));
    const int y = picture.height() - 30 - static_cast<int>(Round((level + 20) * scale.KY));
    // The 2-pixel line passes through the graduation of its value.
    bool green = false;
    for (int dy = -1; dy <= 1; ++dy) green |= picture.pixel(x, y + dy) == qRgb(0, 255, 0);
    EXPECT_TRUE(green) << "no wanted curve at (" << x << ", " << y << ") for " << level << " dBuV/m";
    // Where the curve would sit with the entry's -30, 10 dB lower, it is not.
    const int wrongY = picture.height() - 30 - static_cast<int>(Round((level + 30) * scale.KY));
    EXPECT_NE(picture.pixel(x, wrongY), qRgb(0, 255, 0));
}

// Selects model cells (row, column) of a grid view.
void Select(ResultGridView* view, const std::vector<std::pair<int, int>>& cells)
{
    view->clearSelection();
    for (const auto& [row, col] : cells)
        view->selectionModel()->select(view->model()->index(row, col), QItemSelectionModel::Select);
}

TEST_F(PlannerTest, CtrlCCopiesTheSelectedBlockAsTabSeparatedTextWithHeadings)
{
    Click("btnOK");
    const GridModel& t = window->ResultsGrid();
    const GridModel& l = window->LevelGrid();
    const auto row = [](std::initializer_list<std::string> cells) {
        std::string line;
        for (const std::string& c : cells) line += c + "\t";
        line.back() = '\n';
        return line;
    };
    const struct {
        const char* grid;
        std::vector<std::pair<int, int>> cells;  // model (row, column)
        std::string expected;
    } cases[] = {
        {"sgd1",
         {{9, 1}, {9, 2}, {10, 1}, {10, 2}, {11, 1}, {11, 2}},
         row({"Ew steady", "Ew tropo"}) + row({t.Cell(2, 10), t.Cell(3, 10)}) + row({t.Cell(2, 11), t.Cell(3, 11)}) +
             row({t.Cell(2, 12), t.Cell(3, 12)})},
        // Cells outside the selection stay empty: the block keeps its shape.
        {"sgd1",
         {{0, 0}, {1, 2}},
         row({"Distance", "Ew steady", "Ew tropo"}) + row({"1", "", ""}) + row({"", "", t.Cell(3, 2)})},
        {"sgd2", {{0, 3}}, row({"U on 50 ohms"}) + row({l.Cell(4, 1)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        auto* view = Find<ResultGridView>(c.grid);
        Select(view, c.cells);
        QApplication::clipboard()->clear();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.expected);
        QApplication::clipboard()->clear();
        view->CopyAction()->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.expected);
    }
}

TEST_F(PlannerTest, ExportCsvWritesTheBytesOfTheHeadlessStudy)
{
    Click("btnOK");
    const struct {
        const char* grid;
        const char* option;
    } cases[] = {{"sgd1", "--table"}, {"sgd2", "--levels"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        std::ostringstream out, err;
        ASSERT_EQ(RunStudyCommand({c.option, "-"}, out, err), 0) << err.str();
        dialogs.answer = (dir_ / (std::string(c.grid) + ".csv")).string();
        Find<ResultGridView>(c.grid)->ExportAction()->trigger();
        EXPECT_TRUE(Errors().empty());
        EXPECT_EQ(ReadBytes(*dialogs.answer), out.str());
    }
    // Cancelled: nothing written, nothing said.
    dialogs.answer.reset();
    Find<ResultGridView>("sgd1")->ExportAction()->trigger();
    EXPECT_TRUE(messages.shown.empty());
    // A folder that does not exist: the error box, no file.
    dialogs.answer = (dir_ / "missing" / "t.csv").string();
    Find<ResultGridView>("sgd1")->ExportAction()->trigger();
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("missing"), std::string::npos) << Errors()[0];
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(PlannerTest, AStudySavedAndOpenedAgainIsTheSameStudy)
{
    SetEdit("edtFreq", "450");
    SetEdit("edtDistance", "120");
    Find<RadioGroup>("rdgPRMode")->SetItemIndex(1);
    Find<QRadioButton>("rdbSmeter")->setChecked(true);
    Find<QCheckBox>("chkInterfererETropo")->setChecked(false);
    // Every input goes with the study, the "other (dB)" ratio and the label too.
    Find<RadioGroup>("rdgPR")->SetItemIndex(3);
    SetEdit("edtPR", "25");
    SetEdit("edtLabel", "Hill");
    const FormState saved = window->ReadFormState();
    dialogs.answer = (dir_ / "study.ini").string();
    Click("btnSaveStudyAs");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(dialogs.asked.back(), "Save study as / UNTITLED.ini");

    Click("btnDemo");
    SetEdit("edtPR", "0");
    SetEdit("edtLabel", "");
    Click("btnOK");  // ranges of another study on screen
    ASSERT_NE(LabelText("lblRangeUsable"), "");
    window->move(40, 30);
    const QRect frame = window->frameGeometry();
    Click("btnOpenStudy");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(LabelText("lblRangeUsable"), "");  // they were not of this study
    const FormState opened = window->ReadFormState();
    EXPECT_EQ(opened.study.rdgPR, 3);
    EXPECT_EQ(opened.study.edtPR, "25");
    EXPECT_EQ(opened.study.edtLabel, "Hill");
    EXPECT_EQ(opened.study.edtFreq, "450");
    EXPECT_EQ(opened.study.edtDistance, "120");
    EXPECT_EQ(opened.study.rdgPRMode, 1);
    EXPECT_EQ(opened.study.leftScale, LeftScaleUnit::Smeter);
    EXPECT_FALSE(opened.study.chkInterfererETropo);
    EXPECT_EQ(opened.study.edtProjectName, saved.study.edtProjectName);
    EXPECT_EQ(window->frameGeometry(), frame);  // a study does not move the window

    // The same study as fsi-study computes from the file.
    Click("btnOK");
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand({"--settings", *dialogs.answer, "--table", "-"}, out, err), 0) << err.str();
    dialogs.answer = (dir_ / "window.csv").string();
    Find<ResultGridView>("sgd1")->ExportAction()->trigger();
    EXPECT_EQ(ReadBytes(*dialogs.answer), out.str());

    // A file that is not there: the error box, and the entries stay.
    dialogs.answer = (dir_ / "nothing.ini").string();
    SetEdit("edtFreq", "77");
    Click("btnOpenStudy");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("nothing.ini"), std::string::npos);
    EXPECT_EQ(EditText("edtFreq"), "77");
}

TEST_F(PlannerTest, TheHoverLineReadsThePictureUnderTheMouse)
{
    auto* img1 = Find<PictureWidget>("img1");
    const auto hover = [&](int x, int y) {
        QTest::mouseMove(img1, QPoint(x, y));
        QApplication::processEvents();
        return LabelText("lblReadout");
    };
    // 300 km on the 1253-pixel picture: 3.91 pixels per km, so the pixel
    // 391 right of the axis is 100 km exactly.
    SetEdit("edtDistance", "300");
    Click("btnOK");
    const PlotScale scale = window->ShownScale();
    const GridModel& t = window->ResultsGrid();
    const int h = img1->height();
    const auto one = [](const std::string& cell) { return FormatFixed(ParseDecimal(cell), 0, 1); };
    const int x100 = 30 + 391;
    ASSERT_NEAR((x100 - 30) / scale.KX, 100, 1e-9);
    EXPECT_EQ(hover(x100, h / 2), "100.0 km · Ew steady " + one(t.Cell(2, 100)) + " · Ew tropo " + one(t.Cell(3, 100)) +
                                      " · Ei+PR s " + one(t.Cell(5, 200)) + " · Ei+PR t " + one(t.Cell(7, 200)) +
                                      " dBµV/m");
    // At the wanted station its curves have no value yet (they start at
    // 1 km); the interferer's are 300 km from it.
    EXPECT_EQ(hover(30, h / 2), "0.0 km · Ew steady n/a · Ew tropo n/a · Ei+PR s " + one(t.Cell(5, 300)) +
                                    " · Ei+PR t " + one(t.Cell(7, 300)) + " dBµV/m");
    const int x20 = x100;
    // Outside the plot area the line is empty.
    for (const QPoint outside :
         {QPoint(10, h / 2), QPoint(x20, 20), QPoint(x20, h - 10), QPoint(img1->width() - 20, h / 2)}) {
        hover(x20, h / 2);
        EXPECT_EQ(hover(outside.x(), outside.y()), "") << outside.x() << ", " << outside.y();
    }
}

TEST_F(PlannerTest, TheHoverLineIsEmptyBeforeAnyStudyAndAfterTheMouseLeaves)
{
    auto* img1 = Find<PictureWidget>("img1");
    QTest::mouseMove(img1, QPoint(400, 400));
    EXPECT_EQ(LabelText("lblReadout"), "");
    Click("btnOK");
    QTest::mouseMove(img1, QPoint(400, 400));
    EXPECT_NE(LabelText("lblReadout"), "");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(img1, &leave);
    EXPECT_EQ(LabelText("lblReadout"), "");
}

}  // namespace
}  // namespace fsi::testing
