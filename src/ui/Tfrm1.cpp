#include "ui/Tfrm1.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "graph/PlotReadout.h"
#include "graph/QtDateTimeText.h"
#include "graph/QtRasterCanvas.h"
#include "settings/SettingsStore.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/EntryCaptions.h"
#include "study/InputCatalogue.h"
#include "study/LineTable.h"
#include "study/PathAndTime.h"
#include "study/ReferenceLevels.h"
#include "study/StudyRun.h"
#include "ui/AppIcon.h"
#include "ui/ClassicLook.h"
#include "ui/Controls.h"
#include "ui/DistanceCalculatorGroup.h"
#include "ui/EntryBinding.h"
#include "ui/InterferersGroup.h"
#include "ui/FileDialogs.h"
#include "ui/GraphicGroup.h"
#include "ui/GridModel.h"
#include "ui/LeftScaleGroup.h"
#include "ui/LocatorCalculatorGroup.h"
#include "ui/MessageService.h"
#include "ui/ParametersPage.h"
#include "ui/PathAndTimeGroup.h"
#include "ui/PicturePage.h"
#include "ui/PictureWidget.h"
#include "ui/RangesGroup.h"
#include "ui/ResultGridView.h"
#include "ui/StationGroup.h"
#include "ui/SystemGroup.h"
#include "ui/TabularResultsPage.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowStudyOutputs.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdint>

namespace fsi {
namespace {

class TabGraphicPage final : public GraphicPage {
public:
    explicit TabGraphicPage(QTabWidget* pages) : pages_(pages) {}
    void ShowGraphicPage() override { pages_->setCurrentIndex(1); }

private:
    QTabWidget* pages_;
};

WindowRect AsWindowRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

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

GridModel& Tfrm1::ResultsGrid() { return tabular_->Results(); }

GridModel& Tfrm1::LineGrid() { return tabular_->Line(); }

GridModel& Tfrm1::LevelGrid() { return tabular_->Levels(); }

PictureWidget& Tfrm1::Picture() { return *picture_->img1; }

void Tfrm1::FormCreate(const DateTimeText& clock)
{
    setObjectName(QStringLiteral("frm1"));
    setWindowTitle(Q(kWindowCaption));
    // "MS Sans Serif" 8 points is 11 pixels high at 96 dots per inch; the
    // layout is in pixels, so the font is too.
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
    // Over the right end of the tab row, visible whichever tab is shown; left
    // of "&Save" the studies to and from files of the settings' format.
    btnPrint = Button(this, "btnPrint", "&Save", {872, 8, 57, 17});
    btnClose = Button(this, "btnClose", "&Close", {944, 8, 57, 17});
    btnOpenStudy = Button(this, "btnOpenStudy", "&Open study…", {492, 8, 78, 17});
    btnSaveStudyAs = Button(this, "btnSaveStudyAs", "Save study &as…", {574, 8, 84, 17});
    btnReport = Button(this, "btnReport", "&Report", {800, 8, 57, 17});

    CreatePages(pictureSize);
    canvas_ = std::make_unique<QtRasterCanvas>(pictureSize.width(), pictureSize.height());
    clock_ = &clock;
    graphicPage_ = std::make_unique<TabGraphicPage>(pgc1);
    qtFileDialogs_ = std::make_unique<QtFileDialogs>(this);
    fileDialogs_ = qtFileDialogs_.get();

    // Every entry bound to the catalogue, holding its first-start value until
    // the settings are loaded.
    binding_ = std::make_unique<EntryBinding>(*this);
    WireHandlers();
    WireEnterKey();
    binding_->WriteEntries(StudyEntries{});
    ShowEdition();
}

void Tfrm1::CreatePages(QSize pictureSize)
{
    // Made in the window, so that their controls size themselves in its font
    // from the start.
    picture_ = new PicturePage(pictureSize, this);
    parameters_ = new ParametersPage(this);
    tabular_ = new TabularResultsPage(this);
    parameters_->AddPathAndTime();
    parameters_->AddEdition();
    parameters_->AddInterferers();
    pgc1->addTab(parameters_, QStringLiteral("Parameters"));
    pgc1->addTab(picture_, QStringLiteral("Graphic"));
    pgc1->addTab(tabular_, QStringLiteral("Tabular results"));
    pgc1->setCurrentIndex(0);
    // The page control follows the window from now on (resizeEvent).
    pgc1->setGeometry(rect());
    for (QPushButton* button : {btnPrint, btnClose, btnOpenStudy, btnSaveStudyAs, btnReport}) button->raise();
    ChainTabs();
}

void Tfrm1::ChainTabs()
{
    QWidget* tabRow = pgc1->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    TabStops stops{tabRow, btnOpenStudy, btnSaveStudyAs, btnReport, btnPrint, btnClose};
    Append(stops, parameters_->TabOrder());
    Append(stops, picture_->TabOrder());
    Append(stops, tabular_->TabOrder());
    fsi::ChainTabs(stops);
}

void Tfrm1::WireHandlers()
{
    const auto onClick = [this](QPushButton* button, void (Tfrm1::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    ParametersPage& p = *parameters_;
    onClick(p.btnOK, &Tfrm1::btnOKClick);
    onClick(btnPrint, &Tfrm1::btnPrintClick);
    onClick(btnReport, &Tfrm1::btnReportClick);
    onClick(btnClose, &Tfrm1::btnCloseClick);
    onClick(p.btnDemo, &Tfrm1::btnDemoClick);
    onClick(p.system->btnEdefault, &Tfrm1::btnEdefaultClick);
    onClick(p.btninfo, &Tfrm1::btninfoClick);
    onClick(p.BtnSwapWantedInterferer, &Tfrm1::BtnSwapWantedInterfererClick);
    onClick(p.distanceCalculator->btnComputeDX, &Tfrm1::btnComputeDXClick);
    onClick(p.locatorCalculator->btnComputeDXWWL, &Tfrm1::btnComputeDXWWLClick);
    onClick(btnOpenStudy, &Tfrm1::btnOpenStudyClick);
    onClick(btnSaveStudyAs, &Tfrm1::btnSaveStudyAsClick);
    connect(p.locatorCalculator->edtWWloc1, &QLineEdit::textChanged, this, [this] { edtWWloc1Change(); });
    connect(p.locatorCalculator->edtWWloc2, &QLineEdit::textChanged, this, [this] { edtWWloc2Change(); });
    tabular_->sgd1->SetExportHandler([this] { ExportResultsCsv(); });
    tabular_->sgd2->SetExportHandler([this] { ExportLevelsCsv(); });
    tabular_->sgdLine->SetExportHandler([this] { ExportLineCsv(); });
    picture_->img1->SetHoverHandler([this](std::optional<QPoint> pixel) { UpdateReadout(pixel); });

    // Values of a run stay in sight once the inputs change, greyed.
    binding_->OnChange(this, [this] { parameters_->ranges->MarkOutOfDate(); });
    p.pathAndTime->OnTropoTimeChanged([this] { ShowTropoTime(); });
    p.pathAndTime->OnSeaChanged([this] { ShowPathNote(); });
    connect(p.edtDistance, &QLineEdit::textChanged, this, [this] { ShowPathNote(); });
    connect(p.cmbEdition, &QComboBox::currentIndexChanged, this, [this] { ShowEdition(); });
}

void Tfrm1::WireEnterKey()
{
    // "OK ! " is the default button: Enter on it runs the study, and so does
    // Enter in any entry of the study. (The calculators' entries answer
    // Enter with their own "OK !".)
    QPushButton* ok = parameters_->btnOK;
    ok->setDefault(true);
    // Outside a dialog a push button ignores Enter; every one takes it here.
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);
    for (const InputRow& row : kInputCatalogue)
        if (auto* edit = qobject_cast<QLineEdit*>(binding_->Control(row)))
            connect(edit, &QLineEdit::returnPressed, ok, &QPushButton::click);
}

void Tfrm1::RunAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        messages_.ShowError(EntryMessage(e));
        FocusEntry(e.Entry());
    } catch (const std::exception& e) {
        messages_.ShowError(FailureText(e, "the action"));
    }
}

void Tfrm1::FocusEntry(const std::string& entry)
{
    // After the box, the entry to mend has the focus, its text selected for
    // typing over: Space or Enter no longer re-run the failing action.
    if (entry.empty()) return;
    QWidget* control = findChild<QWidget*>(QString::fromStdString(entry));
    if (!control) control = parameters_->interferers->SelectCell(entry);
    if (!control) return;
    for (int i = 0; i < pgc1->count(); ++i)
        if (pgc1->widget(i)->isAncestorOf(control)) pgc1->setCurrentIndex(i);
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) scroll->ensureWidgetVisible(control);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

StudyEntries Tfrm1::ReadStudyEntries() const { return binding_->ReadEntries(); }

FormState Tfrm1::ReadFormState() const
{
    FormState form;
    const QRect frame = frameGeometry();
    form.Width = frame.width();
    form.Height = frame.height();
    form.Left = frame.x();
    form.Top = frame.y();
    form.study = binding_->ReadEntries();
    binding_->ReadUtilities(form);
    return form;
}

void Tfrm1::WriteFormState(const FormState& form)
{
    SetOuterGeometry(form.Left, form.Top, form.Width, form.Height);
    binding_->WriteEntries(form.study);
    binding_->WriteUtilities(form);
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
    // Qt sizes the client area and places the frame; the settings hold the frame.
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    resize(fitted.width - (frame.width() - client.width()), fitted.height - (frame.height() - client.height()));
    move(fitted.left, fitted.top);
}

bool Tfrm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
        messages_.ShowError(FailureText(e, "saving the settings"));
        return false;
    }
}

void Tfrm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (pgc1) pgc1->setGeometry(rect());
}

// The check boxes name the percentage the next run will use; while the entry
// holds no valid one they keep the last.
void Tfrm1::ShowTropoTime()
{
    const std::optional<double> t = TropoTimeOf(ReadStudyEntries().edtTropoTime);
    if (!t) return;
    parameters_->wanted->ShowTropoTime(*t);
    parameters_->interferer->ShowTropoTime(*t);
}

void Tfrm1::ShowPathNote() { parameters_->ShowPathNote(ReadStudyEntries()); }

void Tfrm1::ShowEdition()
{
    parameters_->ShowEdition(parameters_->cmbEdition->currentIndex() == 1);
    ShowPathNote();
}

}  // namespace fsi
