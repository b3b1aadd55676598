#include "ui/Tfrm1.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "geo/Geo.h"
#include "graph/DrawingInterference.h"
#include "graph/PlotReadout.h"
#include "graph/QtDateTimeText.h"
#include "graph/QtRasterCanvas.h"
#include "graph/save/ResultFileNames.h"
#include "graph/save/StampedPictureSave.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "study/CsvWriter.h"
#include "study/EntryCaptions.h"
#include "ui/WindowPlacement.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/PathAndTime.h"
#include "study/Ranges.h"
#include "report/ReportContent.h"
#include "report/StudyReport.h"
#include "study/StudyRun.h"
#include "ui/AppIcon.h"
#include "ui/ClassicLook.h"
#include "ui/FileDialogs.h"
#include "ui/GridModel.h"
#include "ui/MessageService.h"
#include "ui/PictureWidget.h"
#include "ui/RadioGroup.h"
#include "ui/ResultGridView.h"
#include "ui/SettingsStore.h"
#include "ui/WindowStudyOutputs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fsi {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Replaces the text only when it differs, so that no change is signalled for nothing.
void SetText(QLineEdit* edit, const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (edit->text() != value) edit->setText(value);
}

QStringList Items(auto const& texts)
{
    QStringList items;
    for (const std::string_view text : texts) items << Q(text);
    return items;
}

// The application-wide busy pointer, put back however the action ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { Restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    void Restore()
    {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// Runs `f` when the scope ends, also by an exception.
template <class F>
class AtExit {
public:
    explicit AtExit(F f) : f_(std::move(f)) {}
    ~AtExit() { f_(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    F f_;
};

class TabGraphicPage final : public GraphicPage {
public:
    explicit TabGraphicPage(QTabWidget* pages) : pages_(pages) {}
    void ShowGraphicPage() override { pages_->setCurrentIndex(1); }

private:
    QTabWidget* pages_;
};

// The fixed cell in the grid's top left corner is the view's corner button,
// which Qt paints as an empty heading; this paints the cell's text on it.
class CornerHeading final : public QObject {
public:
    CornerHeading(QAbstractButton* corner, const GridModel* model) : QObject(corner), model_(model)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = QString::fromStdString(model_->Cell(0, 0));
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter painter(corner);
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }

private:
    const GridModel* model_;
};

constexpr int kGridRowHeight = 16;
constexpr int kGridColWidth = 64;
constexpr int kGridFixedColWidth = 16;

void SetUpGrid(QTableView* view, GridModel* model)
{
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    QHeaderView* columns = view->horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(kGridColWidth);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setFixedHeight(kGridRowHeight + 2);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kGridRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setFixedWidth(kGridFixedColWidth);
    if (auto* corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        new CornerHeading(corner, model);
}

}  // namespace

Tfrm1::Tfrm1(MessageService& messages, SettingsStore& settings, const DateTimeText* clock, QWidget* parent)
    : QWidget(parent), messages_(messages), settings_(settings)
{
    if (!clock) {
        localeClock_ = std::make_unique<QtLocaleDateTimeText>();
        clock = localeClock_.get();
    }
    FormCreate(*clock);
    setWindowIcon(AppIcon());
}

Tfrm1::~Tfrm1() = default;

QLineEdit* Tfrm1::LabelledEdit(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(place);
    auto* label = new QLabel(Q(caption), parent);
    label->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    label->adjustSize();
    // The label's right edge 3 pixels left of the field, centred on its height.
    label->move(place.x() - 3 - label->width(), place.y() + (place.height() - label->height()) / 2);
    return edit;
}

QLabel* Tfrm1::Label(QWidget* parent, const char* name, QPoint place)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(place);
    SetLabelText(label, QString());
    return label;
}

namespace {

// A captioned control under its name at its place.
template <class Control>
Control* Placed(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* control = new Control(Q(caption), parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(place);
    return control;
}

}  // namespace

QPushButton* Tfrm1::Button(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = Placed<QPushButton>(parent, name, caption, place);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* Tfrm1::CheckBox(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* box = Placed<QCheckBox>(parent, name, caption, place);
    FitCaption(box);
    return box;
}

QGroupBox* Tfrm1::GroupBox(QWidget* parent, const char* name, const char* caption, QRect place)
{
    return Placed<QGroupBox>(parent, name, caption, place);
}

QRadioButton* Tfrm1::RadioButton(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = Placed<QRadioButton>(parent, name, caption, place);
    FitCaption(button);
    return button;
}

QWidget* Tfrm1::ScrollingPage(QWidget* page, const char* name)
{
    // The page keeps its absolute places; where the window is smaller than
    // what they span, the page scrolls.
    page->setMinimumSize(page->childrenRect().bottomRight().x() + 8, page->childrenRect().bottomRight().y() + 8);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

void Tfrm1::FormCreate(const DateTimeText& clock)
{
    setObjectName(QStringLiteral("frm1"));
    // "MS Sans Serif" 8 points is 11 pixels high at 96 dots per inch; the
    // layout below is in pixels, so the font is too.
    QFont windowFont(QString::fromLatin1(kSansSerifFace));
    windowFont.setStyleHint(QFont::SansSerif);
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    // Sizes from the primary display, once for the whole run.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize windowSize(screen.width() - 4, screen.height() - 25);
    const QSize pageControlSize(windowSize.width() - 8, windowSize.height() - 45);
    const QSize pictureSize(pageControlSize.width() - 15, pageControlSize.height() - 42);
    move(0, 0);
    resize(windowSize);

    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->setGeometry(QRect(QPoint(0, 0), pageControlSize));
    // Created in the window, so that their controls size themselves in the
    // window's font from the start; the page control takes them over below.
    auto* parameters = new QWidget(this);
    parameters->setObjectName(QStringLiteral("tabParameters"));
    auto* graphic = new QWidget(this);
    graphic->setObjectName(QStringLiteral("tabGraphic"));
    auto* tabular = new QWidget(this);
    tabular->setObjectName(QStringLiteral("tabTabularResults"));

    // Over the right end of the tab row, visible whichever tab is shown.
    btnPrint = Button(this, "btnPrint", "&Save", {872, 8, 57, 17});
    btnClose = Button(this, "btnClose", "&Close", {944, 8, 57, 17});
    // Left of "&Save": studies to and from files of the settings' format.
    btnOpenStudy = Button(this, "btnOpenStudy", "&Open study…", {492, 8, 78, 17});
    btnSaveStudyAs = Button(this, "btnSaveStudyAs", "Save study &as…", {574, 8, 84, 17});
    btnReport = Button(this, "btnReport", "&Report", {800, 8, 57, 17});

    // Tab "Parameters".
    lblRmq = Label(parameters, "lblRmq", {73, 7});
    edtProjectName = LabelledEdit(parameters, "edtProjectName", "Project name  ", {91, 54, 224, 21});
    edtResultsPath = LabelledEdit(parameters, "edtResultsPath", "Result path ", {93, 88, 222, 21});

    QGroupBox* gpbSystem = GroupBox(parameters, "gpbSystem", " System ", {3, 122, 381, 269});
    edtFreq = LabelledEdit(gpbSystem, "edtFreq", "Frequency (MHz) ", {183, 16, 42, 21});
    edtEmedian = LabelledEdit(gpbSystem, "edtEmedian", "E comfort (S9) (dBµV/m) ", {183, 43, 42, 21});
    btnEdefault = Button(gpbSystem, "btnEdefault", "default", {237, 47, 45, 25});
    edtEminimum = LabelledEdit(gpbSystem, "edtEminimum", "E min (12 dB SINAD) (dBµV/m) ", {183, 70, 42, 21});
    rdgPR = new RadioGroup(QStringLiteral(" Protection Ratio "), Items(kProtectionItems), gpbSystem);
    rdgPR->setObjectName(QStringLiteral("rdgPR"));
    rdgPR->setGeometry(9, 110, 168, 99);
    // Lies in the frame of rdgPR beside "other (dB)", but belongs to the group box.
    edtPR = new QLineEdit(QStringLiteral("0"), gpbSystem);
    edtPR->setObjectName(QStringLiteral("edtPR"));
    edtPR->setGeometry(128, 181, 36, 21);
    edtPR->raise();
    rdgPRMode = new RadioGroup(QStringLiteral(" Apply PR "), Items(kPrModeItems), gpbSystem);
    rdgPRMode->setObjectName(QStringLiteral("rdgPRMode"));
    rdgPRMode->setGeometry(183, 110, 83, 75);
    auto* label1 = Label(gpbSystem, "Label1", {14, 232});
    SetLabelText(label1, QStringLiteral("Reception type "));
    cmbRXtype = new QComboBox(gpbSystem);
    cmbRXtype->setObjectName(QStringLiteral("cmbRXtype"));
    cmbRXtype->setGeometry(112, 229, 251, 21);

    QGroupBox* gpbWanted = GroupBox(parameters, "gpbWanted", " Wanted ", {400, 3, 257, 131});
    edtWantedName = LabelledEdit(gpbWanted, "edtWantedName", "wanted name  ", {88, 16, 121, 21});
    edtPowerWanted = LabelledEdit(gpbWanted, "edtPowerWanted", "ERP (Watts) ", {176, 43, 31, 21});
    edtHantWanted = LabelledEdit(gpbWanted, "edtHantWanted", "Hant (m) ", {176, 70, 31, 21});
    chkWantedETropo =
        CheckBox(gpbWanted, "chkWantedETropo", "show wanted tropo (1% of time) (red) ", {32, 106, 193, 17});

    edtDistance = LabelledEdit(parameters, "edtDistance", "Distance wanted-interferer (km) ", {592, 148, 49, 21});

    QGroupBox* gpbInterferer = GroupBox(parameters, "gpbInterferer", " Interferer ", {400, 184, 257, 162});
    edtInterfererName = LabelledEdit(gpbInterferer, "edtInterfererName", "interferer name ", {88, 16, 121, 21});
    edtPowerInterferer = LabelledEdit(gpbInterferer, "edtPowerInterferer", "ERP (Watts) ", {176, 43, 31, 21});
    edtHantInterferer = LabelledEdit(gpbInterferer, "edtHantInterferer", "Hant (m) ", {176, 70, 31, 21});
    chkInterfererESteady =
        CheckBox(gpbInterferer, "chkInterfererESteady", "show interferer steady (green)", {32, 107, 161, 17});
    chkInterfererETropo =
        CheckBox(gpbInterferer, "chkInterfererETropo", "show interferer tropo (1% of time) (red) ", {32, 130, 201, 17});

    BtnSwapWantedInterferer =
        Button(parameters, "BtnSwapWantedInterferer", "Swap Wanted and  Interferer", {448, 352, 185, 24});

    QGroupBox* gpbGraphic = GroupBox(parameters, "gpbGraphic", " Graphic ", {3, 397, 229, 104});
    edtMinimumFS = LabelledEdit(gpbGraphic, "edtMinimumFS", "minimum FS (dBµV/m)  ", {124, 16, 32, 21});
    chkKeepOldGraph = CheckBox(gpbGraphic, "chkKeepOldGraph", "keep old graphic ", {13, 49, 100, 17});
    edtLabel = LabelledEdit(gpbGraphic, "edtLabel", "Label on wanted steady curve ", {159, 71, 59, 21});

    QGroupBox* gpbLeftScale = GroupBox(parameters, "gpbLeftScale", " Left scale ", {238, 397, 146, 172});
    leftScale_[static_cast<int>(LeftScaleUnit::dBuVm)] =
        RadioButton(gpbLeftScale, "rdbdBuVm", "dBuV/m", {8, 20, 112, 17});
    leftScale_[static_cast<int>(LeftScaleUnit::dBm)] =
        RadioButton(gpbLeftScale, "rdbdbm", "dBm on 50 ohms", {8, 38, 112, 22});
    leftScale_[static_cast<int>(LeftScaleUnit::dBmicroVolt)] =
        RadioButton(gpbLeftScale, "rdbdBmicroVolt", "dBµV on 50 ohms", {8, 59, 112, 17});
    leftScale_[static_cast<int>(LeftScaleUnit::microVolt)] =
        RadioButton(gpbLeftScale, "rdbmicroVolt", "µV on 50 ohms", {8, 78, 112, 17});
    leftScale_[static_cast<int>(LeftScaleUnit::Smeter)] =
        RadioButton(gpbLeftScale, "rdbSmeter", "S meter", {8, 98, 113, 17});
    edtRxAntGain = LabelledEdit(gpbLeftScale, "edtRxAntGain", "RX ant. gain (dBi) ", {96, 119, 35, 21});
    lblKfactor = Label(gpbLeftScale, "lblKfactor", {8, 149});
    kfactorCaption_ = std::make_unique<QtTextLabel>(lblKfactor);

    btninfo = Button(parameters, "btninfo", "i ?", {488, 413, 80, 25});
    btnOK = Button(parameters, "btnOK", "OK ! ", {488, 444, 80, 28});
    QFont bold = btnOK->font();
    bold.setBold(true);
    btnOK->setFont(bold);
    btnDemo = Button(parameters, "btnDemo", "Demo", {75, 507, 80, 25});

    edtMAXIMUMFS = LabelledEdit(parameters, "edtMAXIMUMFS", "maximum FS (dBµV/m) ", {127, 548, 32, 21});
    edtMAXIMUMFS->setText(QStringLiteral("100"));
    edtMAXIMUMFS->hide();
    parameters->findChild<QLabel*>(QStringLiteral("edtMAXIMUMFSLabel"))->hide();

    QGroupBox* gpbDX = GroupBox(parameters, "gpbDX", " Utility : Distance calculator ", {663, 3, 344, 170});
    lblRmqDX = Label(gpbDX, "lblRmqDX", {16, 19});
    edtLATA = LabelledEdit(gpbDX, "edtLATA", "latitude A ", {64, 42, 80, 21});
    edtLONA = LabelledEdit(gpbDX, "edtLONA", "longitude A ", {64, 69, 80, 21});
    edtLATB = LabelledEdit(gpbDX, "edtLATB", "latitude B ", {224, 42, 80, 21});
    edtLONB = LabelledEdit(gpbDX, "edtLONB", "longitude B ", {224, 69, 80, 21});
    btnComputeDX = Button(gpbDX, "btnComputeDX", "OK !", {150, 95, 48, 25});
    lblDX = Label(gpbDX, "lblDX", {150, 136});

    QGroupBox* gpbWWlocDX =
        GroupBox(parameters, "gpbWWlocDX", " Utility :  WW locator distance calculator ", {663, 179, 344, 206});
    lblRmqWWloc = Label(gpbWWlocDX, "lblRmqWWloc", {13, 19});
    edtWWloc1 = LabelledEdit(gpbWWlocDX, "edtWWloc1", "WW loc 1 ", {64, 66, 80, 21});
    edtWWloc2 = LabelledEdit(gpbWWlocDX, "edtWWloc2", "WW loc 2 ", {224, 66, 80, 21});
    btnComputeDXWWL = Button(gpbWWlocDX, "btnComputeDXWWL", "OK !", {150, 106, 48, 25});
    lblLON1 = Label(gpbWWlocDX, "lblLON1", {8, 140});
    lblLAT1 = Label(gpbWWlocDX, "lblLAT1", {79, 140});
    lblLON2 = Label(gpbWWlocDX, "lblLON2", {178, 140});
    lblLAT2 = Label(gpbWWlocDX, "lblLAT2", {247, 140});
    lblSLON1 = Label(gpbWWlocDX, "lblSLON1", {8, 162});
    lblSLAT1 = Label(gpbWWlocDX, "lblSLAT1", {79, 162});
    lblSLON2 = Label(gpbWWlocDX, "lblSLON2", {178, 162});
    lblSLAT2 = Label(gpbWWlocDX, "lblSLAT2", {247, 162});
    lblDXWWloc = Label(gpbWWlocDX, "lblDXWWloc", {150, 184});

    CreateRangesGroup(parameters);

    // Tab "Graphic": the read-out line, then the picture at its own size in
    // a scroll area, so that every pixel can be reached in any window.
    canvas_ = std::make_unique<QtRasterCanvas>(pictureSize.width(), pictureSize.height());
    auto* graphicLayout = new QVBoxLayout(graphic);
    graphicLayout->setContentsMargins(2, 0, 0, 0);
    graphicLayout->setSpacing(0);
    lblReadout = new QLabel(graphic);
    lblReadout->setObjectName(QStringLiteral("lblReadout"));
    lblReadout->setFixedHeight(12);
    graphicLayout->addWidget(lblReadout);
    auto* pictureScroll = new QScrollArea(graphic);
    pictureScroll->setObjectName(QStringLiteral("scrGraphic"));
    pictureScroll->setFrameShape(QFrame::NoFrame);
    pictureScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img1 = new PictureWidget(pictureSize);
    img1->setObjectName(QStringLiteral("img1"));
    pictureScroll->setWidget(img1);
    graphicLayout->addWidget(pictureScroll, 1);
    img1->SetHoverHandler([this](std::optional<QPoint> pixel) { UpdateReadout(pixel); });

    // Tab "Tabular results".
    sgd1Model_ = std::make_unique<GridModel>(kFieldStrengthCols, kFieldStrengthRows);
    InitFieldStrengthGrid(*sgd1Model_);
    sgd1Model_->Refresh();
    sgd1 = new ResultGridView(tabular);
    sgd1->setObjectName(QStringLiteral("sgd1"));
    sgd1->setGeometry(8, 16, 497, 609);
    SetUpGrid(sgd1, sgd1Model_.get());

    lblYScale = Label(tabular, "lblYScale", {528, 16});
    sgd2Model_ = std::make_unique<GridModel>(kLevelCols, kLevelInitialRows);
    InitLevelGrid(*sgd2Model_);
    sgd2Model_->Refresh();
    sgd2 = new ResultGridView(tabular);
    sgd2->setObjectName(QStringLiteral("sgd2"));
    sgd2->setGeometry(528, 35, 361, 286);
    SetUpGrid(sgd2, sgd2Model_.get());
    sgd2->setColumnWidth(3, 80);  // grid column 4; grid column 0 is the vertical header
    sgd2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    scaleLabels_ = {
        Label(tabular, "lblEmax", {534, 360}),       Label(tabular, "lblAmplitudeY", {606, 360}),
        Label(tabular, "lblKY", {713, 360}),         Label(tabular, "lblDmax", {534, 379}),
        Label(tabular, "lblAmplitudeX", {606, 379}), Label(tabular, "lblKX", {713, 379}),
        Label(tabular, "lblGradY", {851, 360}),      Label(tabular, "lblGradX", {851, 379}),
    };

    pgc1->addTab(ScrollingPage(parameters, "scrParameters"), QStringLiteral("Parameters"));
    pgc1->addTab(graphic, QStringLiteral("Graphic"));
    pgc1->addTab(ScrollingPage(tabular, "scrTabularResults"), QStringLiteral("Tabular results"));
    // The page control follows the window from now on (resizeEvent).
    pgc1->setGeometry(rect());

    btnPrint->raise();
    btnClose->raise();
    btnOpenStudy->raise();
    btnSaveStudyAs->raise();
    btnReport->raise();

    for (std::size_t i = 0; i < scaleLabels_.size(); ++i)
        scaleCaptions_[i] = std::make_unique<QtTextLabel>(scaleLabels_[i]);
    clock_ = &clock;
    graphicPage_ = std::make_unique<TabGraphicPage>(pgc1);
    qtFileDialogs_ = std::make_unique<QtFileDialogs>(this);
    fileDialogs_ = qtFileDialogs_.get();

    // Caption, lists and notes.
    setWindowTitle(Q(kWindowCaption));
    cmbRXtype->clear();
    cmbRXtype->addItems(Items(kRxTypeItems));
    cmbRXtype->setCurrentIndex(0);
    pgc1->setCurrentIndex(0);
    SetLabelText(lblRmqWWloc, QStringLiteral("Please note the relative accuracy of the WW-locator system.\r"
                                             "A WW-loc square is about 3 x 2.5 km.\r"
                                             "The coordinates represent the center of that square."));
    SetLabelText(lblRmqDX, QStringLiteral("Position format : dd.dddd or dd mm.mm"));
    SetLabelText(lblRmq, QStringLiteral("Based on the propagation curves ITU-R P.1546-1 (2003).\r"
                                        "Propagation over land path."));
    SetLabelText(lblYScale, QString::fromUtf8("Level conversions (on 75 ohms, add 1.76 dB to dBµV or multiply "
                                              "voltage by 1.22)"));

    CreatePathAndTimeGroup(parameters);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnReport, &QPushButton::clicked, this, [this] { btnReportClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(btnDemo, &QPushButton::clicked, this, [this] { btnDemoClick(); });
    connect(btnEdefault, &QPushButton::clicked, this, [this] { btnEdefaultClick(); });
    connect(btninfo, &QPushButton::clicked, this, [this] { btninfoClick(); });
    connect(BtnSwapWantedInterferer, &QPushButton::clicked, this, [this] { BtnSwapWantedInterfererClick(); });
    connect(btnComputeDX, &QPushButton::clicked, this, [this] { btnComputeDXClick(); });
    connect(btnComputeDXWWL, &QPushButton::clicked, this, [this] { btnComputeDXWWLClick(); });
    connect(edtWWloc1, &QLineEdit::textChanged, this, [this] { edtWWloc1Change(); });
    connect(edtWWloc2, &QLineEdit::textChanged, this, [this] { edtWWloc2Change(); });
    connect(btnOpenStudy, &QPushButton::clicked, this, [this] { btnOpenStudyClick(); });
    connect(btnSaveStudyAs, &QPushButton::clicked, this, [this] { btnSaveStudyAsClick(); });
    sgd1->SetExportHandler([this] { ExportResultsCsv(); });
    sgd2->SetExportHandler([this] { ExportLevelsCsv(); });

    // "OK ! " is the default button: Enter on it runs the study, and so does
    // Enter in an entry of the page (see WireEnterKey).
    btnOK->setDefault(true);
    WireEnterKey(parameters);
}

void Tfrm1::WireEnterKey(QWidget* page)
{
    // The calculators' entries answer Enter with their own "OK !": their
    // values have nothing to do with the study.
    const auto button = [&](QLineEdit* edit) -> QPushButton* {
        for (QWidget* w = edit->parentWidget(); w && w != page; w = w->parentWidget()) {
            if (w->objectName() == QLatin1String("gpbDX")) return btnComputeDX;
            if (w->objectName() == QLatin1String("gpbWWlocDX")) return btnComputeDXWWL;
        }
        return btnOK;
    };
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        QPushButton* target = button(edit);
        connect(edit, &QLineEdit::returnPressed, target, [target] { target->click(); });
    }
}

template <class Action>
void Tfrm1::RunAction(Action&& action)
{
    try {
        action();
    } catch (const Error& e) {
        messages_.ShowError(EntryMessage(e));
        FocusEntry(e.Entry());
    } catch (const std::exception& e) {
        messages_.ShowError(ErrorBoxText(e.what()));
    }
}

void Tfrm1::FocusEntry(const std::string& entry)
{
    // After the box, the entry to mend has the focus, its text selected for
    // typing over: Space or Enter no longer re-run the failing action.
    if (entry.empty()) return;
    QWidget* control = findChild<QWidget*>(QString::fromStdString(entry));
    if (!control) return;
    for (int i = 0; i < pgc1->count(); ++i)
        if (pgc1->widget(i)->isAncestorOf(control)) pgc1->setCurrentIndex(i);
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(control);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

StudyEntries Tfrm1::ReadStudyEntries() const
{
    StudyEntries e;
    e.edtFreq = Text(edtFreq);
    e.edtPowerWanted = Text(edtPowerWanted);
    e.edtPowerInterferer = Text(edtPowerInterferer);
    e.cmbRXtype = cmbRXtype->currentIndex();
    e.rdgPR = rdgPR->ItemIndex();
    e.edtPR = Text(edtPR);
    e.edtMAXIMUMFS = Text(edtMAXIMUMFS);
    e.edtMinimumFS = Text(edtMinimumFS);
    e.edtRxAntGain = Text(edtRxAntGain);
    e.edtHantWanted = Text(edtHantWanted);
    e.edtHantInterferer = Text(edtHantInterferer);
    e.chkKeepOldGraph = chkKeepOldGraph->isChecked();
    e.chkWantedETropo = chkWantedETropo->isChecked();
    e.chkInterfererESteady = chkInterfererESteady->isChecked();
    e.chkInterfererETropo = chkInterfererETropo->isChecked();
    e.rdgPRMode = rdgPRMode->ItemIndex();
    e.edtDistance = Text(edtDistance);
    e.edtEmedian = Text(edtEmedian);
    e.edtEminimum = Text(edtEminimum);
    e.edtProjectName = Text(edtProjectName);
    e.edtResultsPath = Text(edtResultsPath);
    e.edtWantedName = Text(edtWantedName);
    e.edtInterfererName = Text(edtInterfererName);
    e.edtLabel = Text(edtLabel);
    ReadPathAndTimeEntries(e);
    e.leftScale = LeftScaleUnit::None;
    for (std::size_t i = 0; i < leftScale_.size(); ++i)
        if (leftScale_[i]->isChecked()) e.leftScale = static_cast<LeftScaleUnit>(i);
    ReadRangeEntries(e);
    return e;
}

namespace {

WindowRect AsWindowRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

}  // namespace

FormState Tfrm1::ReadFormState() const
{
    FormState form;
    const QRect frame = frameGeometry();
    form.Width = frame.width();
    form.Height = frame.height();
    form.Left = frame.x();
    form.Top = frame.y();
    form.study = ReadStudyEntries();
    form.edtLONA = Text(edtLONA);
    form.edtLATA = Text(edtLATA);
    form.edtLONB = Text(edtLONB);
    form.edtLATB = Text(edtLATB);
    form.edtWWloc1 = Text(edtWWloc1);
    form.edtWWloc2 = Text(edtWWloc2);
    return form;
}

void Tfrm1::SetOuterGeometry(int storedLeft, int storedTop, int storedWidth, int storedHeight)
{
    // The stored frame, brought onto a screen: a size of 0 would leave the
    // window unmapped, one of 100000 would ask for gigabytes of window.
    std::vector<WindowRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.push_back(AsWindowRect(primary->availableGeometry()));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) screens.push_back(AsWindowRect(screen->availableGeometry()));
    const WindowRect fitted = FitWindow({storedLeft, storedTop, storedWidth, storedHeight}, screens);
    const int left = fitted.left, top = fitted.top, width = fitted.width, height = fitted.height;
    // Qt sizes the client area and places the frame; the settings hold the frame.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    resize(width - (frame.width() - client.width()), height - (frame.height() - client.height()));
    move(left, top);
}

void Tfrm1::WriteFormState(const FormState& form)
{
    SetOuterGeometry(form.Left, form.Top, form.Width, form.Height);
    const StudyEntries& e = form.study;
    SetText(edtProjectName, e.edtProjectName);
    SetText(edtResultsPath, e.edtResultsPath);
    SetText(edtDistance, e.edtDistance);
    SetText(edtEmedian, e.edtEmedian);
    SetText(edtEminimum, e.edtEminimum);
    SetText(edtMinimumFS, e.edtMinimumFS);
    chkKeepOldGraph->setChecked(e.chkKeepOldGraph);
    for (std::size_t i = 0; i < leftScale_.size(); ++i)
        SetRadioChecked(leftScale_[i], static_cast<int>(e.leftScale) == static_cast<int>(i));
    SetText(edtRxAntGain, e.edtRxAntGain);
    chkWantedETropo->setChecked(e.chkWantedETropo);
    chkInterfererESteady->setChecked(e.chkInterfererESteady);
    chkInterfererETropo->setChecked(e.chkInterfererETropo);
    SetText(edtWantedName, e.edtWantedName);
    SetText(edtPowerWanted, e.edtPowerWanted);
    SetText(edtHantWanted, e.edtHantWanted);
    SetText(edtInterfererName, e.edtInterfererName);
    SetText(edtPowerInterferer, e.edtPowerInterferer);
    SetText(edtHantInterferer, e.edtHantInterferer);
    WritePathAndTimeEntries(e);
    SetText(edtFreq, e.edtFreq);
    rdgPR->SetItemIndex(e.rdgPR);
    rdgPRMode->SetItemIndex(e.rdgPRMode);
    cmbRXtype->setCurrentIndex(e.cmbRXtype >= 0 && e.cmbRXtype < cmbRXtype->count() ? e.cmbRXtype : -1);
    SetText(edtPR, e.edtPR);
    SetText(edtMAXIMUMFS, e.edtMAXIMUMFS);
    SetText(edtLabel, e.edtLabel);
    SetText(edtLONA, form.edtLONA);
    SetText(edtLATA, form.edtLATA);
    SetText(edtLONB, form.edtLONB);
    SetText(edtLATB, form.edtLATB);
    SetText(edtWWloc1, form.edtWWloc1);
    SetText(edtWWloc2, form.edtWWloc2);
    WriteRangeEntries(e);
}

bool Tfrm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void Tfrm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a window manager the window may never be activated; the
    // settings are still due before the user can act.
    if (!activated_)
        QMetaObject::invokeMethod(
            this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void Tfrm1::FormActivate()
{
    if (activated_) return;
    activated_ = true;
    RunAction([&] {
        FormState form = ReadFormState();
        settings_.Load(form);
        WriteFormState(form);
    });
}

void Tfrm1::closeEvent(QCloseEvent* event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

bool Tfrm1::FormClose()
{
    // A window closed before its settings were loaded would store its
    // creation values over the user's.
    FormActivate();
    try {
        settings_.Save(ReadFormState());
        return true;
    } catch (const std::exception& e) {
        messages_.ShowError(ErrorBoxText(e.what()));
        return false;
    }
}

void Tfrm1::btnOKClick()
{
    RunAction([&] { RunShownStudy(); });
}

StudyRanges Tfrm1::RunShownStudy()
{
    // The run works on copies of everything it writes; they replace what
    // the window shows only when the whole run has succeeded. The ranges
    // are blank until then: a failed run has none.
    ShowRanges(std::nullopt);
    StudyParameters run = params_;
    run.entries = ReadStudyEntries();
    // The parsed values are kept either way ("default" reads the last
    // frequency a run read).
    const AtExit keepParameters([&] { params_ = run; });
    const ShownStudyOutputs shown{*sgd1Model_,
                                  *sgd2Model_,
                                  *kfactorCaption_,
                                  {scaleCaptions_[0].get(), scaleCaptions_[1].get(), scaleCaptions_[2].get(),
                                   scaleCaptions_[6].get(), scaleCaptions_[3].get(), scaleCaptions_[4].get(),
                                   scaleCaptions_[5].get(), scaleCaptions_[7].get()},
                                  canvas_,
                                  shownScale_};
    WindowStudyOutputs outputs(shown, run.entries, *clock_);
    const StudyRanges ranges = RunStudyStaged(run, messages_, outputs, *graphicPage_);
    ShowRanges(ranges);
    StudyCommitted(run.entries);
    return ranges;
}

void Tfrm1::StudyCommitted(const StudyEntries& entries)
{
    // The window's part of a successful run, after its outputs were swapped in.
    img1->SetImage(canvas_->Image());
    SetText(edtLabel, entries.edtLabel);  // the caption block uses the label up
    shownEntries_ = entries;
    shownRun_ = true;
    UpdateReadout(std::nullopt);
}

void Tfrm1::UpdateReadout(std::optional<QPoint> pixel)
{
    std::string text;
    if (pixel && shownRun_) {
        std::optional<int> interfererKm;
        try {
            interfererKm = ParseWhole(shownEntries_.edtDistance);
        } catch (const std::exception&) {}
        text = PlotReadout(shownScale_, canvas_->Width(), canvas_->Height(), *sgd1Model_, interfererKm, pixel->x(),
                           pixel->y());
    }
    lblReadout->setText(QString::fromStdString(text));
}

void Tfrm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (pgc1) pgc1->setGeometry(rect());
}

std::pair<std::string, std::string> Tfrm1::ResultsEntries()
{
    std::string projectName = Text(edtProjectName);
    std::string resultPath = Text(edtResultsPath);
    FillEmptySaveEntries(projectName, resultPath);
    SetText(edtProjectName, projectName);
    SetText(edtResultsPath, resultPath);
    CheckProjectName(projectName);  // before anything is made: a refused name changes nothing on disk
    return {projectName, resultPath};
}

void Tfrm1::btnPrintClick()
{
    RunAction([&] {
        BusyCursor busy;
        const auto [projectName, resultPath] = ResultsEntries();
        const std::string folder = ResultsFolder(std::filesystem::current_path().string(), resultPath);
        EnsureFolder(folder);
        const std::string jpegName = SavePictureAsJpeg(canvas_->Image(), folder, projectName, CurrentTimeStamp);
        busy.Restore();
        messages_.ShowMessage(jpegName + " saved !");
    });
}

void Tfrm1::btnReportClick()
{
    RunAction([&] {
        BusyCursor busy;
        const auto [projectName, resultPath] = ResultsEntries();
        // The report is of the inputs as they stand: the study runs as "OK ! "
        // runs it, and a study that fails writes no report and loses nothing.
        const StudyRanges ranges = RunShownStudy();
        const std::string folder = ResultsFolder(std::filesystem::current_path().string(), resultPath);
        EnsureFolder(folder);
        const std::string reportName = ReportFileName(folder, CurrentTimeStamp(), projectName);
        WriteStudyReport(StudyReport{params_, ranges, canvas_->Image(), *sgd2Model_, *sgd1Model_, clock_->Now()},
                         reportName);
        busy.Restore();
        messages_.ShowMessage(reportName + " saved !");
    });
}

void Tfrm1::btnCloseClick() { close(); }

void Tfrm1::btnDemoClick()
{
    SetText(edtProjectName, "DEMO");
    SetText(edtFreq, "160");
    rdgPR->SetItemIndex(0);
    rdgPRMode->SetItemIndex(2);
    cmbRXtype->setCurrentIndex(0);
    SetText(edtDistance, "250");
    SetText(edtEmedian, "24");
    SetText(edtEminimum, "-6");
    SetText(edtMinimumFS, "-30");
    chkKeepOldGraph->setChecked(false);
    chkWantedETropo->setChecked(true);
    chkInterfererESteady->setChecked(false);
    chkInterfererETropo->setChecked(false);
    SetText(edtWantedName, "WANTED");
    SetText(edtPowerWanted, "15");
    SetText(edtHantWanted, "40");
    SetText(edtInterfererName, "INTERFERER");
    SetText(edtPowerInterferer, "15");
    SetText(edtHantInterferer, "40");
}

void Tfrm1::btnEdefaultClick()
{
    // The band of the last study's frequency, not of the field's current text.
    const bool high = params_.FrequencyMHz > 300;
    SetText(edtEmedian, high ? "33" : "24");
    SetText(edtEminimum, high ? "3" : "-6");
}

void Tfrm1::btninfoClick() { messages_.ShowInformation(std::string(kInformationText)); }

void Tfrm1::BtnSwapWantedInterfererClick()
{
    const auto swap = [](QLineEdit* a, QLineEdit* b) {
        const QString text = a->text();
        a->setText(b->text());
        b->setText(text);
    };
    swap(edtWantedName, edtInterfererName);
    swap(edtPowerWanted, edtPowerInterferer);
    swap(edtHantWanted, edtHantInterferer);
}

void Tfrm1::btnComputeDXClick()
{
    PositionFields fields{Text(edtLATA), Text(edtLONA), Text(edtLATB), Text(edtLONB)};
    RunAction([&] {
        // Fields rewritten before a failure keep their new text.
        const AtExit copyBack([&] {
            SetText(edtLATA, fields.edtLATA);
            SetText(edtLONA, fields.edtLONA);
            SetText(edtLATB, fields.edtLATB);
            SetText(edtLONB, fields.edtLONB);
        });
        SetLabelText(lblDX, QString::fromStdString(ComputeDistanceLabel(fields)));
    });
}

void Tfrm1::btnComputeDXWWLClick()
{
    RunAction([&] {
        const LocatorCalculation result = ComputeLocatorLabels(Text(edtWWloc1), Text(edtWWloc2));
        // Writing back the upper-case form is a change of the field, which clears the results.
        SetText(edtWWloc1, result.loc1);
        SetText(edtWWloc2, result.loc2);
        switch (result.outcome) {
            case LocatorOutcome::WrongLength: return;
            case LocatorOutcome::InvalidLocator: messages_.ShowMessage(std::string(kLocatorErrorMessage)); return;
            case LocatorOutcome::Decoded: break;
        }
        const LocatorLabels& l = result.labels;
        const auto show = [](QLabel* label, const std::string& text) {
            SetLabelText(label, QString::fromStdString(text));
        };
        show(lblLON1, l.lblLON1);
        show(lblSLON1, l.lblSLON1);
        show(lblLAT1, l.lblLAT1);
        show(lblSLAT1, l.lblSLAT1);
        show(lblLON2, l.lblLON2);
        show(lblSLON2, l.lblSLON2);
        show(lblLAT2, l.lblLAT2);
        show(lblSLAT2, l.lblSLAT2);
        show(lblDXWWloc, l.lblDXWWloc);
    });
}

void Tfrm1::ClearLocatorResults()
{
    // lblDX belongs to the other calculator and keeps its result.
    for (QLabel* label : {lblLON1, lblLAT1, lblSLON1, lblSLAT1, lblLON2, lblLAT2, lblSLON2, lblSLAT2, lblDXWWloc})
        SetLabelText(label, QString());
}

void Tfrm1::edtWWloc1Change() { ClearLocatorResults(); }

void Tfrm1::edtWWloc2Change() { ClearLocatorResults(); }

// The percentage of time of the "tropo" columns and the sea on the line, in
// the free space under "OK ! ", clear of the utilities' column.
void Tfrm1::CreatePathAndTimeGroup(QWidget* parameters)
{
    QGroupBox* gpbPathAndTime = GroupBox(parameters, "gpbPathAndTime", "Path and time", {400, 482, 257, 128});
    edtTropoTime = LabelledEdit(gpbPathAndTime, "edtTropoTime", "Tropo time (%)", {96, 18, 40, 21});
    edtSeaFrom = LabelledEdit(gpbPathAndTime, "edtSeaFrom", "Sea from (km)", {96, 45, 40, 21});
    edtSeaTo = LabelledEdit(gpbPathAndTime, "edtSeaTo", "to (km)", {192, 45, 40, 21});
    rdgSeaType = new RadioGroup(QStringLiteral("Sea type"), Items(kSeaTypeItems), gpbPathAndTime);
    rdgSeaType->setObjectName(QStringLiteral("rdgSeaType"));
    rdgSeaType->setGeometry(8, 70, 128, 52);

    const StudyEntries firstStart;
    WritePathAndTimeEntries(firstStart);

    connect(edtTropoTime, &QLineEdit::textChanged, this, [this] { ShowTropoTime(); });
    for (QLineEdit* edit : {edtSeaFrom, edtSeaTo, edtDistance})
        connect(edit, &QLineEdit::textChanged, this, [this] { ShowPathNote(); });
    for (int i = 0; i < rdgSeaType->ItemCount(); ++i)
        connect(rdgSeaType->Item(i), &QRadioButton::toggled, this, [this] { ShowPathNote(); });
}

void Tfrm1::ReadPathAndTimeEntries(StudyEntries& e) const
{
    e.edtTropoTime = Text(edtTropoTime);
    e.edtSeaFrom = Text(edtSeaFrom);
    e.edtSeaTo = Text(edtSeaTo);
    e.rdgSeaType = rdgSeaType->ItemIndex();
}

void Tfrm1::WritePathAndTimeEntries(const StudyEntries& e)
{
    SetText(edtTropoTime, e.edtTropoTime);
    SetText(edtSeaFrom, e.edtSeaFrom);
    SetText(edtSeaTo, e.edtSeaTo);
    rdgSeaType->SetItemIndex(e.rdgSeaType);
    ShowTropoTime();
    ShowPathNote();
}

// The check boxes name the percentage the next run will use; while the entry
// holds no valid one they keep the last.
void Tfrm1::ShowTropoTime()
{
    const std::optional<double> t = TropoTimeOf(Text(edtTropoTime));
    if (!t) return;
    const auto show = [](QCheckBox* box, const std::string& caption, int classicWidth) {
        const QString text = Q(caption);
        if (box->text() == text) return;
        box->setText(text);
        // Back to the stored width first, so that a shorter caption shrinks
        // the box again; then as wide as the caption needs.
        box->resize(classicWidth, box->height());
        FitCaption(box);
    };
    show(chkWantedETropo, WantedTropoCaption(*t), 193);
    show(chkInterfererETropo, InterfererTropoCaption(*t), 201);
}

void Tfrm1::ShowPathNote()
{
    StudyEntries e;
    e.edtSeaFrom = Text(edtSeaFrom);
    e.edtSeaTo = Text(edtSeaTo);
    e.rdgSeaType = rdgSeaType->ItemIndex();
    e.edtDistance = Text(edtDistance);
    const QString note = QStringLiteral("Based on the propagation curves ITU-R P.1546-1 (2003).\r") + Q(PathNote(e));
    SetLabelText(lblRmq, note);
}

namespace {

constexpr char kStudyFilter[] = "Study files (*.ini);;All files (*)";
constexpr char kCsvFilter[] = "CSV files (*.csv);;All files (*)";

}  // namespace

void Tfrm1::btnOpenStudyClick()
{
    RunAction([&] {
        const auto file = fileDialogs_->AskOpenFile("Open study", kStudyFilter);
        if (!file) return;
        const auto ini = IniFile::ReadFile(*file);
        if (!ini) throw Error("Unable to read " + *file);
        FormState form = ReadFormState();
        const FormState here = form;
        ApplySettings(*ini, form);
        // A study is its inputs: the window stays where it is.
        form.Width = here.Width;
        form.Height = here.Height;
        form.Left = here.Left;
        form.Top = here.Top;
        WriteFormState(form);
    });
}

void Tfrm1::btnSaveStudyAsClick()
{
    RunAction([&] {
        const auto file = fileDialogs_->AskSaveFile("Save study as", kStudyFilter, Text(edtProjectName) + ".ini");
        if (!file) return;
        std::error_code ec;
        const auto fullPath = std::filesystem::absolute(*file, ec);
        SaveSettings(ec ? std::filesystem::path(*file) : fullPath, ReadFormState());
    });
}

void Tfrm1::ExportCsv(const char* suggestedSuffix, void (*write)(std::ostream&, const TextGrid&), const TextGrid& grid)
{
    RunAction([&] {
        const auto file = fileDialogs_->AskSaveFile("Export CSV", kCsvFilter, Text(edtProjectName) + suggestedSuffix);
        if (!file) return;
        AtomicFile out(*file);
        AtomicFileStream stream(out);
        write(stream, grid);
        stream.flush();
        out.Commit();
    });
}

void Tfrm1::ExportResultsCsv() { ExportCsv("_table.csv", &WriteFieldStrengthCsv, *sgd1Model_); }

void Tfrm1::ExportLevelsCsv() { ExportCsv("_levels.csv", &WriteLevelCsv, *sgd2Model_); }

namespace {

// The captions of the seven values, in the order of StudyRanges.
constexpr std::array<const char*, kRangeCount> kRangeCaptions = {
    "noise-limited range (E min)",
    "noise-limited range (E comfort)",
    "protected vs steady interferer",
    "protected vs tropo interferer",
    "usable range",
    "separation for R (steady)",
    "separation for R (tropo)",
};
constexpr std::array<const char*, kRangeCount> kRangeLabelNames = {
    "lblRangeNoiseEmin", "lblRangeNoiseEcomfort", "lblRangeSteady",     "lblRangeTropo",
    "lblRangeUsable",    "lblSeparationSteady",   "lblSeparationTropo",
};

}  // namespace

void Tfrm1::CreateRangesGroup(QWidget* parameters)
{
    // In the free space under the two utilities, as wide as they are.
    QGroupBox* gpbRanges = GroupBox(parameters, "gpbRanges", "Ranges", {663, 391, 344, 212});
    edtServiceRadius = LabelledEdit(gpbRanges, "edtServiceRadius", "Service radius (km)", {224, 16, 49, 21});
    // The value texts are exactly fsi-study's; the unit stands beside them.
    for (int i = 0; i < kRangeCount; ++i) {
        const int y = 46 + 19 * i;
        const std::string name = kRangeLabelNames[i];
        SetLabelText(Label(gpbRanges, (name + "Caption").c_str(), {12, y}), QString::fromLatin1(kRangeCaptions[i]));
        rangeLabels_[i] = Label(gpbRanges, kRangeLabelNames[i], {224, y});
        SetLabelText(Label(gpbRanges, (name + "Unit").c_str(), {276, y}), QStringLiteral("km"));
    }
    chkMarkRanges = CheckBox(gpbRanges, "chkMarkRanges", "mark ranges on graphic", {12, 184, 180, 17});
}

void Tfrm1::ReadRangeEntries(StudyEntries& e) const
{
    e.edtServiceRadius = Text(edtServiceRadius);
    e.chkMarkRanges = chkMarkRanges->isChecked();
}

void Tfrm1::WriteRangeEntries(const StudyEntries& e)
{
    SetText(edtServiceRadius, e.edtServiceRadius);
    chkMarkRanges->setChecked(e.chkMarkRanges);
}

void Tfrm1::ShowRanges(const std::optional<StudyRanges>& ranges)
{
    for (int i = 0; i < kRangeCount; ++i)
        SetLabelText(rangeLabels_[i], ranges ? QString::fromStdString((*ranges)[i].text) : QString());
}

}  // namespace fsi
