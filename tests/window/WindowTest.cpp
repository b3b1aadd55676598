#include "WindowFixture.h"

#include "graph/QtRasterCanvas.h"
#include "ui/GridModel.h"
#include "ui/PictureWidget.h"
#include "ui/RadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace fsi::testing {
namespace {

TEST_F(WindowTest, ThePictureKeepsItsCreationSizeAndThePageControlFollowsTheWindow)
{
    // The later expected sizes are derived from this screen, so the test stops here if the
    // offscreen platform reports any other size.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(screen, QSize(1280, 1024)) << "the tests' offscreen screen configuration was not applied";
    // 1253 x 912 is 1280 - 27 by 1024 - 112, the same sizes that are checked against the picture's
    // image further down.
    EXPECT_EQ(Find("img1")->size(), QSize(1253, 912));
    // The settings (first-start values) have made the window 1024 x 722 by now.
    EXPECT_EQ(window->frameGeometry().size(), QSize(1024, 722));
    // By this point the fixture has opened the window, and the first-start settings have already
    // placed it.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(22, 0));
    EXPECT_EQ(Find<QTabWidget>("pgc1")->geometry(), window->rect());
    EXPECT_EQ(window->Picture().Image().size(), QSize(screen.width() - 27, screen.height() - 112));

    // The window is resized once below and once above its first-start size. The tab control must
    // follow window->rect() both times, while img1 and its image keep the size they were created
    // with.
    for (const QSize size : {QSize(400, 300), QSize(1900, 1000)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(Find<QTabWidget>("pgc1")->geometry(), window->rect());
        EXPECT_EQ(Find("img1")->size(), QSize(1253, 912));
        EXPECT_EQ(window->Picture().Image().size(), QSize(1253, 912));
    }
}

// Checks what construction alone fixes: the title, the font, the tab pages, hidden fields, the
// combo and radio items, and the fixed label texts.
TEST_F(WindowTest, CreationSetUp)
{
    EXPECT_EQ(window->windowTitle().toStdString(),
              "Field strength and interferences between transmitters - v 1.1  18/03/13");
    EXPECT_EQ(QFontInfo(window->font()).family(), QString::fromLatin1(fsi::kSansSerifFace));
    EXPECT_EQ(window->font().pixelSize(), 11);
    // Only the OK button is set in bold; the info button, which is shown with the same font setup,
    // is not.
    EXPECT_TRUE(Find<QPushButton>("btnOK")->font().bold());
    EXPECT_FALSE(Find<QPushButton>("btninfo")->font().bold());

    auto* pgc1 = Find<QTabWidget>("pgc1");
    ASSERT_EQ(pgc1->count(), 3);
    EXPECT_EQ(pgc1->tabText(0), QStringLiteral("Parameters"));
    EXPECT_EQ(pgc1->tabText(1), QStringLiteral("Graphic"));
    EXPECT_EQ(pgc1->tabText(2), QStringLiteral("Tabular results"));
    EXPECT_EQ(pgc1->currentIndex(), 0);
    // "&Save" and "&Close" belong to the window, not to a tab.
    EXPECT_EQ(Find("btnPrint")->parentWidget(), window.get());
    EXPECT_EQ(Find("btnClose")->parentWidget(), window.get());
    EXPECT_TRUE(Find("btnPrint")->isVisible());

    // edtMAXIMUMFS and its label are hidden, but the field still holds its starting value of
    // "100", which is checked just below.
    EXPECT_FALSE(Find("edtMAXIMUMFS")->isVisible());
    EXPECT_FALSE(Find("edtMAXIMUMFSLabel")->isVisible());
    EXPECT_EQ(EditText("edtMAXIMUMFS"), "100");
    EXPECT_EQ(EditText("edtPR"), "0");
    EXPECT_EQ(EditText("edtLabel"), "");

    auto* cmb = Find<QComboBox>("cmbRXtype");
    ASSERT_EQ(cmb->count(), 4);
    EXPECT_EQ(cmb->itemText(3).toStdString(), "indoor portable reception (-30/-34 dB)");
    EXPECT_EQ(cmb->currentIndex(), 0);
    auto* rdgPR = Find<RadioGroup>("rdgPR");
    ASSERT_EQ(rdgPR->ItemCount(), 4);
    EXPECT_EQ(rdgPR->Item(1)->text().toStdString(), "1/2 channel          : - 30 dB");
    EXPECT_EQ(rdgPR->title().toStdString(), " Protection Ratio ");
    auto* rdgPRMode = Find<RadioGroup>("rdgPRMode");
    ASSERT_EQ(rdgPRMode->ItemCount(), 3);
    EXPECT_EQ(rdgPRMode->Item(2)->text().toStdString(), "never ");
    EXPECT_EQ(rdgPRMode->ItemIndex(), 2);  // first-start settings
    // Looked up by type, a radio group is no other group box.
    EXPECT_EQ(window->findChild<RadioGroup*>(QStringLiteral("gpbSystem")), nullptr);

    // Before any study has run, all scale and locator labels are empty.
    for (const char* name : kScaleLabels) EXPECT_EQ(LabelText(name), "") << name;
    for (const char* name : kLocatorLabels) EXPECT_EQ(LabelText(name), "") << name;
    EXPECT_EQ(LabelText("lblDX"), "");
    EXPECT_EQ(LabelText("lblKfactor"), "");
    EXPECT_EQ(LabelText("lblRmq"),
              "Based on the propagation curves ITU-R P.1546-1 (2003).\nPropagation over land path.");
    EXPECT_EQ(LabelText("lblRmqDX"), "Position format : dd.dddd or dd mm.mm");
    EXPECT_EQ(LabelText("lblYScale"),
              "Level conversions (on 75 ohms, add 1.76 dB to dBµV or multiply voltage by 1.22)");
    EXPECT_EQ(LabelText("lblRmqWWloc"),
              "Please note the relative accuracy of the WW-locator system.\nA WW-loc square is about 3 x 2.5 km.\n"
              "The coordinates represent the center of that square.");
}

// Each entry gives a control, the objectName of its direct parent, and its geometry in that
// parent's coordinates.
TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThemInTheirContainers)
{
    struct Place {
        const char* name;
        const char* container;
        QRect rect;
    } const places[] = {
        {"btnPrint", "frm1", {872, 8, 57, 17}},
        {"btnClose", "frm1", {944, 8, 57, 17}},
        {"edtProjectName", "tabParameters", {91, 54, 224, 21}},
        {"btnOK", "tabParameters", {488, 444, 80, 28}},
        {"edtFreq", "gpbSystem", {183, 16, 42, 21}},
        {"edtPR", "gpbSystem", {128, 181, 36, 21}},
        {"rdgPR", "gpbSystem", {9, 110, 168, 99}},
        {"cmbRXtype", "gpbSystem", {112, 229, 251, 21}},
        {"edtHantInterferer", "gpbInterferer", {176, 70, 31, 21}},
        {"rdbSmeter", "gpbLeftScale", {8, 98, 113, 17}},
        {"edtWWloc2", "gpbWWlocDX", {224, 66, 80, 21}},
        {"gpbWWlocDX", "tabParameters", {663, 179, 344, 206}},
        {"sgd1", "tabTabularResults", {8, 16, 497, 609}},
        {"sgd2", "tabTabularResults", {528, 35, 361, 286}},
    };
    for (const auto& p : places) {
        QWidget* w = Find(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget()->objectName().toStdString(), p.container) << p.name;
        // An empty rect in the table would compare only the top-left position. A rect with a size
        // compares the whole geometry.
        if (p.rect.isEmpty())
            EXPECT_EQ(w->pos(), p.rect.topLeft()) << p.name;
        else
            EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
    // The picture scrolls on its page; unscrolled it sits at its place.
    Find<QTabWidget>("pgc1")->setCurrentIndex(1);
    // The Graphic page is made current and events are processed, so its layout is applied before
    // img1 is mapped onto tabGraphic.
    QApplication::processEvents();
    EXPECT_EQ(Find("img1")->mapTo(Find("tabGraphic"), QPoint(0, 0)), QPoint(2, 12));
    for (const char* name : {"edtDistance", "edtEminimum", "edtRxAntGain", "edtLONB"}) {
        SCOPED_TRACE(name);
        const QRect field = Find(name)->geometry();
        const QRect label = Find((std::string(name) + "Label").c_str())->geometry();
        // right() is the last pixel the label covers, inclusive. So if a label spans 10..59, the
        // field must start at 63, leaving 60, 61 and 62 free.
        EXPECT_EQ(label.right() + 1, field.left() - 3);  // 3 pixels between label and field
        // The label and the field must be vertically centred to within one pixel of each other.
        EXPECT_LE(std::abs(label.center().y() - field.center().y()), 1);
        EXPECT_GT(label.width(), 10);
    }
}

// Shown takes a grid column, then a grid row. Row 0 holds the headings, column 1 holds the
// distances 1 to 1000, and every other cell of sgd1 stays empty until a study runs.
TEST_F(WindowTest, GridsBeforeAnyStudyShowHeadingsAndDistancesOnly)
{
    auto* sgd1 = Find<QTableView>("sgd1");
    EXPECT_EQ(sgd1->model()->rowCount(), 1000);
    EXPECT_EQ(sgd1->model()->columnCount(), 7);
    EXPECT_EQ(sgd1->verticalHeader()->width(), 16);
    EXPECT_EQ(sgd1->verticalHeader()->defaultSectionSize(), 16);
    EXPECT_EQ(sgd1->columnWidth(0), 64);
    EXPECT_EQ(Shown(sgd1, 2, 0), "Ew steady");
    EXPECT_EQ(Shown(sgd1, 7, 0), "Ei+PR t");
    EXPECT_EQ(Shown(sgd1, 1, 1), "1");
    EXPECT_EQ(Shown(sgd1, 1, 1000), "1000");
    EXPECT_EQ(Shown(sgd1, 2, 1), "");
    EXPECT_EQ(Shown(sgd1, 7, 1000), "");

    auto* sgd2 = Find<QTableView>("sgd2");
    EXPECT_EQ(sgd2->model()->rowCount(), 2);
    EXPECT_EQ(sgd2->columnWidth(3), 80);  // grid column 4
    EXPECT_EQ(sgd2->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Shown(sgd2, 1, 0), "dBµV/m");
    EXPECT_EQ(Shown(sgd2, 4, 0), "U on 50 ohms");
}

// The fixture's opening has already loaded the settings once. Activating, hiding, showing and
// calling FormActivate directly must not load them again.
TEST_F(WindowTest, SettingsAreLoadedOnceAtTheFirstActivation)
{
    EXPECT_EQ(settings.loads, 1);
    window->activateWindow();
    window->hide();
    window->show();
    QApplication::processEvents();
    window->FormActivate();
    EXPECT_EQ(settings.loads, 1);
}

// Edge values are written and must read back unchanged: the -1 indexes, LeftScaleUnit::None, and a
// project name with spaces around it. chkWantedETropo is never set here, so it reads back true.
TEST_F(WindowTest, FormStateRoundTripsThroughTheControls)
{
    FormState form;
    form.Width = 900;
    form.Height = 700;
    form.Left = 5;
    form.Top = 7;
    form.study.edtFreq = "450";
    form.study.edtProjectName = " spaced ";
    form.study.rdgPR = 3;
    form.study.rdgPRMode = -1;
    form.study.cmbRXtype = -1;
    form.study.leftScale = LeftScaleUnit::None;
    form.study.chkKeepOldGraph = true;
    form.study.chkInterfererETropo = false;
    form.edtLATB = "50 30";
    form.edtWWloc2 = "jo20sn";
    window->WriteFormState(form);

    // A combo index of -1 shows no text, and LeftScaleUnit::None leaves all five unit radio
    // buttons unchecked.
    EXPECT_EQ(Find<QComboBox>("cmbRXtype")->currentText(), QString());
    for (const char* name : {"rdbdBuVm", "rdbdbm", "rdbdBmicroVolt", "rdbmicroVolt", "rdbSmeter"})
        EXPECT_FALSE(Find<QRadioButton>(name)->isChecked()) << name;

    const FormState back = window->ReadFormState();
    EXPECT_EQ(back.Width, 900);
    EXPECT_EQ(back.Height, 700);
    EXPECT_EQ(back.Left, 5);
    EXPECT_EQ(back.Top, 7);
    EXPECT_EQ(back.study.edtFreq, "450");
    EXPECT_EQ(back.study.edtProjectName, " spaced ");
    EXPECT_EQ(back.study.rdgPR, 3);
    EXPECT_EQ(back.study.rdgPRMode, -1);
    EXPECT_EQ(back.study.cmbRXtype, -1);
    EXPECT_EQ(back.study.leftScale, LeftScaleUnit::None);
    EXPECT_TRUE(back.study.chkKeepOldGraph);
    EXPECT_FALSE(back.study.chkInterfererETropo);
    EXPECT_TRUE(back.study.chkWantedETropo);
    EXPECT_EQ(back.edtLATB, "50 30");
    EXPECT_EQ(back.edtWWloc2, "jo20sn");

    // A second write with a real unit checks that the matching radio button is selected, and that
    // the unit reads back.
    form.study.leftScale = LeftScaleUnit::Smeter;
    window->WriteFormState(form);
    EXPECT_TRUE(Find<QRadioButton>("rdbSmeter")->isChecked());
    EXPECT_EQ(window->ReadFormState().study.leftScale, LeftScaleUnit::Smeter);
}

// Studies run in the window and, the same, in a headless twin.
TEST_F(WindowTest, DemoSetsTheDemonstrationValuesAndNothingElse)
{
    // Every control below is set away from its demo value, and a study is run so that a grid cell
    // and a picture exist to compare after btnDemo.
    Find<QRadioButton>("rdbSmeter")->setChecked(true);
    SetEdit("edtResultsPath", "\\mine");
    SetEdit("edtPR", "7");
    SetEdit("edtRxAntGain", "0");
    Find<RadioGroup>("rdgPR")->SetItemIndex(3);
    Find<RadioGroup>("rdgPRMode")->SetItemIndex(0);
    Find<QComboBox>("cmbRXtype")->setCurrentIndex(3);
    Find<QCheckBox>("chkKeepOldGraph")->setChecked(true);
    Click("btnOK");
    const std::string cell = window->ResultsGrid().Cell(2, 10);
    // copy() takes a detached image, so the later comparison is made against the pixels from
    // before the demo.
    const QImage picture = window->Picture().Image().copy();

    Click("btnDemo");

    const struct {
        const char* name;
        const char* text;
    } edits[] = {
        {"edtProjectName", "DEMO"},
        {"edtFreq", "160"},
        {"edtDistance", "250"},
        {"edtEmedian", "24"},
        {"edtEminimum", "-6"},
        {"edtMinimumFS", "-30"},
        {"edtWantedName", "WANTED"},
        {"edtPowerWanted", "15"},
        {"edtHantWanted", "40"},
        {"edtInterfererName", "INTERFERER"},
        {"edtPowerInterferer", "15"},
        {"edtHantInterferer", "40"},
        // unchanged
        {"edtResultsPath", "\\mine"},
        {"edtPR", "7"},
        {"edtRxAntGain", "0"},
        {"edtMAXIMUMFS", "100"},
        {"edtWWloc1", "JO20EU"},
    };
    // The demo fields take their fixed values. The entries after "unchanged" must keep what this
    // test or construction put in them.
    for (const auto& e : edits) EXPECT_EQ(EditText(e.name), e.text) << e.name;
    // The radio groups, the combo box and the check boxes go back to the demo settings, while the
    // left-scale unit stays on S-meter.
    EXPECT_EQ(Find<RadioGroup>("rdgPR")->ItemIndex(), 0);
    EXPECT_EQ(Find<RadioGroup>("rdgPRMode")->ItemIndex(), 2);
    EXPECT_EQ(Find<QComboBox>("cmbRXtype")->currentIndex(), 0);
    EXPECT_FALSE(Find<QCheckBox>("chkKeepOldGraph")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkWantedETropo")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkInterfererESteady")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkInterfererETropo")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rdbSmeter")->isChecked());
    // No study ran.
    EXPECT_EQ(window->ResultsGrid().Cell(2, 10), cell);
    EXPECT_EQ(window->Picture().Image(), picture);
}

// The cases run in order and share state. E comfort and E min follow the frequency of the last
// study run, not the field. With no study, the values for 300 MHz (24, -6) apply even though the
// field reads 450. An out-of-band 3500 is still recorded and gives 33, 3, and "abc" leaves 3500 in
// place.
TEST_F(WindowTest, DefaultUsesTheFrequencyOfTheLastStudy)
{
    const struct {
        const char* studyFrequency;  // nullptr: no study yet
        const char* fieldAfterwards;
        const char* comfort;
        const char* minimum;
        const char* tooltip;  // of "default": the frequency it will use
    } cases[] = {
        {nullptr, "450", "24", "-6", "E comfort and E min for 300 MHz or less: no study has run yet"},
        {"450", "160", "33", "3", "E comfort and E min for 450 MHz, the frequency of the last study run"},
        {"300", "450", "24", "-6", "E comfort and E min for 300 MHz, the frequency of the last study run"},
        // out of band: warned, still recorded
        {"3500", "160", "33", "3", "E comfort and E min for 3500 MHz, the frequency of the last study run"},
        // no number: the previous value stays
        {"abc", "160", "33", "3", "E comfort and E min for 3500 MHz, the frequency of the last study run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.studyFrequency ? c.studyFrequency : "no study");
        if (c.studyFrequency) {
            SetEdit("edtFreq", c.studyFrequency);
            Click("btnOK");
        }
        EXPECT_EQ(Find<QAbstractButton>("btnEdefault")->toolTip().toStdString(), c.tooltip);
        SetEdit("edtFreq", c.fieldAfterwards);
        // The junk texts make sure the button overwrites both fields rather than leaving them
        // alone.
        SetEdit("edtEmedian", "x");
        SetEdit("edtEminimum", "y");
        Click("btnEdefault");
        EXPECT_EQ(EditText("edtEmedian"), c.comfort);
        EXPECT_EQ(EditText("edtEminimum"), c.minimum);
    }
}

// Swapping exchanges the raw texts, including " 30,5 " with its spaces and comma, while each check
// box stays with its station. 47, 100 and 40 are the texts the other station held before the swap.
TEST_F(WindowTest, SwapExchangesTheStationsTextsButNotTheirCheckBoxes)
{
    SetEdit("edtPowerWanted", " 30,5 ");
    Find<QCheckBox>("chkInterfererESteady")->setChecked(false);
    Click("BtnSwapWantedInterferer");
    EXPECT_EQ(EditText("edtWantedName"), "INTERFERER");
    EXPECT_EQ(EditText("edtPowerWanted"), "47");
    EXPECT_EQ(EditText("edtHantWanted"), "100");
    EXPECT_EQ(EditText("edtInterfererName"), "WANTED");
    EXPECT_EQ(EditText("edtPowerInterferer"), " 30,5 ");
    EXPECT_EQ(EditText("edtHantInterferer"), "40");
    EXPECT_TRUE(Find<QCheckBox>("chkWantedETropo")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkInterfererESteady")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkInterfererETropo")->isChecked());

    // A second swap restores the first station's texts.
    Click("BtnSwapWantedInterferer");
    EXPECT_EQ(EditText("edtWantedName"), "WANTED");
    EXPECT_EQ(EditText("edtPowerWanted"), " 30,5 ");
    EXPECT_EQ(EditText("edtHantInterferer"), "100");
}

// Exactly one Information message must be recorded, and its paragraphs are separated by \r
// characters.
TEST_F(WindowTest, InformationBox)
{
    Click("btninfo");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingMessages::Kind::Information);
    EXPECT_EQ(messages.shown[0].text, "This program shows the interference of a single transmitter. \r\r"
                                      "It shows the steady field, the tropo field and the interference field. \r\r"
                                      "It is based on standards about the land mobile service\r\r"
                                      "on the propagation curves ITU-R P.1546-1 (2003), over land and sea paths,\r"
                                      "for time percentages of 1 to 50 %\r\r"
                                      "as well as on the interference theory used in the GE84 ITU plan.");
}

TEST_F(WindowTest, CloseByButtonOrCloseBoxSavesTheControls)
{
    // Each pass closes the window, so OpenWindow at its start reopens it. saves is counted from
    // that point.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "&Close" : "close box");
        OpenWindow();
        const int saves = settings.saves;
        SetEdit("edtFreq", byButton ? "123" : "456");
        if (byButton)
            Click("btnClose");
        else
            window->close();
        // Both ways of closing save exactly once, with the text entered just before closing.
        EXPECT_EQ(settings.saves, saves + 1);
        EXPECT_EQ(settings.stored.study.edtFreq, byButton ? "123" : "456");
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(Errors().empty());
    }
}

// With failSave set, closing shows the write error and keeps the window open with its edits. After
// clearing the flag, close saves the earlier text and hides the window.
TEST_F(WindowTest, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen)
{
    SetEdit("edtFreq", "123");
    settings.failSave = true;
    Click("btnClose");
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to write to /nowhere/fsi.ini."});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(EditText("edtFreq"), "123");

    settings.failSave = false;
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.stored.study.edtFreq, "123");
}

}  // namespace
}  // namespace fsi::testing
