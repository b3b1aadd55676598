#pragma once

// The main window: every input of the study, the picture, the two result
// grids and the geographic utilities, with one handler per user action.
// Controls carry their names as Qt object names, so tests find them with
// findChild<>().

#include "graph/DrawingInterference.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"
#include "settings/FormState.h"
#include "ui/QtTextLabel.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace fsi {

class DateTimeText;
class EntryBinding;
class FileDialogs;
class GraphicPage;
class GridModel;
class MessageService;
class QtLocaleDateTimeText;
class QtRasterCanvas;
class PictureWidget;
class RadioGroup;
class ResultGridView;
class SettingsStore;
class TextGrid;

inline constexpr std::string_view kWindowCaption =
    "Field strength and interferences between transmitters - v 1.1  18/03/13";
inline constexpr std::string_view kInformationText =
    "This program shows the interference of a single transmitter. \r\r"
    "It shows the steady field, the tropo field and the interference field. \r\r"
    "It is based on standards about the land mobile service\r\r"
    "on the propagation curves ITU-R P.1546-1 (2003)(only land path)\r\r"
    "as well as on the interference theory used in the GE84 ITU plan.";

class Tfrm1 final : public QWidget {
public:
    // `messages`, `settings` and `clock` must outlive the window. The clock
    // gives the date and time of the picture's caption block; without one
    // the window uses the user's locale.
    Tfrm1(MessageService& messages, SettingsStore& settings, const DateTimeText* clock = nullptr,
          QWidget* parent = nullptr);
    ~Tfrm1() override;

    // The controls as one record and back: the settings file and the study
    // run both go through these two.
    FormState ReadFormState() const;
    void WriteFormState(const FormState& form);
    StudyEntries ReadStudyEntries() const;

    // The parsed and derived values of the last study run (0 before any).
    const StudyParameters& Parameters() const { return params_; }
    GridModel& ResultsGrid() { return *sgd1Model_; }
    GridModel& LevelGrid() { return *sgd2Model_; }
    PictureWidget& Picture() { return *img1; }
    // The picture of the last successful run, which img1 shows and "&Save"
    // writes; a run draws on a copy of it.
    QtRasterCanvas& PictureCanvas() { return *canvas_; }
    // The plot scale of that picture.
    const PlotScale& ShownScale() const { return shownScale_; }

    // The file dialogs of "&Open study…", "Save study &as…" and "Export
    // CSV…"; the window uses Qt's own until told otherwise. `dialogs` must
    // outlive the window.
    void SetFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }

    // Handlers. Each runs to its end; a failure shows the error box, keeps
    // what the action did before it, and leaves the window usable.
    void FormActivate();  // loads the settings, the first time only
    void btnOKClick();
    void btnPrintClick();
    void btnReportClick();
    void btnCloseClick();
    void btnDemoClick();
    void btnEdefaultClick();
    void btninfoClick();
    void BtnSwapWantedInterfererClick();
    void btnComputeDXClick();
    void btnComputeDXWWLClick();
    void edtWWloc1Change();
    void edtWWloc2Change();
    void btnOpenStudyClick();
    void btnSaveStudyAsClick();
    void ExportResultsCsv();  // "Export CSV…" of sgd1, as fsi-study --table
    void ExportLevelsCsv();   // "Export CSV…" of sgd2, as fsi-study --levels

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const DateTimeText& clock);
    bool FormClose();  // false when the settings could not be saved
    template <class Action>
    void RunAction(Action&& action);
    void ClearLocatorResults();

    // The group "Path and time" and the texts that name the time and the path.
    void CreatePathAndTimeGroup(QWidget* parameters);
    void ShowTropoTime();
    void ShowPathNote();
    void SetOuterGeometry(int left, int top, int width, int height);
    // "OK ! "'s run: staged, committed and shown only when it succeeded.
    // Throws fsi::Error with everything shown left as it was.
    StudyRanges RunShownStudy();
    // The project name and the result path of "&Save" and "&Report": empty
    // entries filled in and shown, the name checked. Throws fsi::Error.
    std::pair<std::string, std::string> ResultsEntries();
    void StudyCommitted(const StudyEntries& entries);
    void FocusEntry(const std::string& entry);
    void WireEnterKey(QWidget* page);
    void UpdateReadout(std::optional<QPoint> pixel);
    void ExportCsv(const char* suggestedSuffix, void (*write)(std::ostream&, const TextGrid&), const TextGrid& grid);
    QWidget* ScrollingPage(QWidget* page, const char* name);

    // The group "Ranges": the service radius, the seven values of the last
    // successful run and the box that marks them on the picture.
    void CreateRangesGroup(QWidget* parameters);
    // Shows the values, or blanks them all (a run that failed has none).
    void ShowRanges(const std::optional<StudyRanges>& ranges);

    QLineEdit* LabelledEdit(QWidget* parent, const char* name, const char* caption, QRect place);
    QLabel* Label(QWidget* parent, const char* name, QPoint place);
    QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect place);
    QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, QRect place);
    QGroupBox* GroupBox(QWidget* parent, const char* name, const char* caption, QRect place);
    QRadioButton* RadioButton(QWidget* parent, const char* name, const char* caption, QRect place);

    MessageService& messages_;
    SettingsStore& settings_;
    StudyParameters params_;
    bool activated_ = false;
    const DateTimeText* clock_ = nullptr;
    // The plot scale and the entries of the last successful run: the picture
    // shown was drawn with them, and the hover read-out reads it with them.
    PlotScale shownScale_;
    StudyEntries shownEntries_;
    bool shownRun_ = false;
    std::unique_ptr<FileDialogs> qtFileDialogs_;
    FileDialogs* fileDialogs_ = nullptr;

    std::unique_ptr<GridModel> sgd1Model_;
    std::unique_ptr<GridModel> sgd2Model_;

    QTabWidget* pgc1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnOpenStudy = nullptr;
    QPushButton* btnSaveStudyAs = nullptr;
    QPushButton* btnReport = nullptr;

    QLabel* lblRmq = nullptr;
    QLineEdit* edtProjectName = nullptr;
    QLineEdit* edtResultsPath = nullptr;
    QLineEdit* edtDistance = nullptr;
    QPushButton* BtnSwapWantedInterferer = nullptr;
    QPushButton* btninfo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnDemo = nullptr;
    QLineEdit* edtMAXIMUMFS = nullptr;

    QLineEdit* edtFreq = nullptr;
    QLineEdit* edtEmedian = nullptr;
    QPushButton* btnEdefault = nullptr;
    QLineEdit* edtEminimum = nullptr;
    RadioGroup* rdgPR = nullptr;
    QLineEdit* edtPR = nullptr;
    RadioGroup* rdgPRMode = nullptr;
    QComboBox* cmbRXtype = nullptr;

    QLineEdit* edtWantedName = nullptr;
    QLineEdit* edtPowerWanted = nullptr;
    QLineEdit* edtHantWanted = nullptr;
    QCheckBox* chkWantedETropo = nullptr;

    QLineEdit* edtInterfererName = nullptr;
    QLineEdit* edtPowerInterferer = nullptr;
    QLineEdit* edtHantInterferer = nullptr;
    QCheckBox* chkInterfererESteady = nullptr;
    QCheckBox* chkInterfererETropo = nullptr;

    QLineEdit* edtMinimumFS = nullptr;
    QCheckBox* chkKeepOldGraph = nullptr;
    QLineEdit* edtLabel = nullptr;

    std::array<QRadioButton*, 5> leftScale_{};  // indexed by LeftScaleUnit
    QLineEdit* edtRxAntGain = nullptr;
    QLabel* lblKfactor = nullptr;

    QLabel* lblRmqDX = nullptr;
    QLineEdit* edtLATA = nullptr;
    QLineEdit* edtLONA = nullptr;
    QLineEdit* edtLATB = nullptr;
    QLineEdit* edtLONB = nullptr;
    QPushButton* btnComputeDX = nullptr;
    QLabel* lblDX = nullptr;

    QLabel* lblRmqWWloc = nullptr;
    QLineEdit* edtWWloc1 = nullptr;
    QLineEdit* edtWWloc2 = nullptr;
    QPushButton* btnComputeDXWWL = nullptr;
    QLabel* lblLON1 = nullptr;
    QLabel* lblLAT1 = nullptr;
    QLabel* lblLON2 = nullptr;
    QLabel* lblLAT2 = nullptr;
    QLabel* lblSLON1 = nullptr;
    QLabel* lblSLAT1 = nullptr;
    QLabel* lblSLON2 = nullptr;
    QLabel* lblSLAT2 = nullptr;
    QLabel* lblDXWWloc = nullptr;

    QLineEdit* edtTropoTime = nullptr;
    QLineEdit* edtSeaFrom = nullptr;
    QLineEdit* edtSeaTo = nullptr;
    RadioGroup* rdgSeaType = nullptr;

    QLineEdit* edtServiceRadius = nullptr;
    QCheckBox* chkMarkRanges = nullptr;
    std::array<QLabel*, kRangeCount> rangeLabels_{};  // in the order of StudyRanges

    PictureWidget* img1 = nullptr;
    QLabel* lblReadout = nullptr;

    ResultGridView* sgd1 = nullptr;
    QLabel* lblYScale = nullptr;
    ResultGridView* sgd2 = nullptr;
    // lblEmax, lblAmplitudeY, lblKY, lblDmax, lblAmplitudeX, lblKX, lblGradY, lblGradX
    std::array<QLabel*, 8> scaleLabels_{};

    std::unique_ptr<QtTextLabel> kfactorCaption_;
    std::array<std::unique_ptr<QtTextLabel>, 8> scaleCaptions_;  // in the order of scaleLabels_
    std::unique_ptr<QtRasterCanvas> canvas_;
    std::unique_ptr<QtLocaleDateTimeText> localeClock_;
    std::unique_ptr<GraphicPage> graphicPage_;
    std::unique_ptr<EntryBinding> binding_;
};

}  // namespace fsi
