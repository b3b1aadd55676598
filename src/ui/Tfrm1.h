#pragma once

// The main window: the three pages and the buttons over the tab row, wired
// to one handler per user action. The pages and their groups make their own
// controls; controls carry their names as Qt object names, so the entry
// binding and the tests find them with findChild<>().

#include "graph/DrawingInterference.h"
#include "settings/FormState.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QPushButton;
class QTabWidget;

namespace fsi {

class DateTimeText;
class EntryBinding;
class FileDialogs;
class GraphicPage;
class GridModel;
class MessageService;
class ParametersPage;
class PicturePage;
class PictureWidget;
class QtLocaleDateTimeText;
class QtRasterCanvas;
class SettingsStore;
class TabularResultsPage;
class TextGrid;

inline constexpr std::string_view kWindowCaption =
    "Field strength and interferences between transmitters - v 1.1  18/03/13";
inline constexpr std::string_view kInformationText =
    "This program shows the interference of a single transmitter. \r\r"
    "It shows the steady field, the tropo field and the interference field. \r\r"
    "It is based on standards about the land mobile service\r\r"
    "on the propagation curves ITU-R P.1546-1 (2003), over land and sea paths,\r"
    "for time percentages of 1 to 50 %\r\r"
    "as well as on the interference theory used in the GE84 ITU plan.";

class Tfrm1 final : public QWidget {
    Q_OBJECT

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
    GridModel& ResultsGrid();
    GridModel& LineGrid();  // "Tabular results", the table along the line
    GridModel& LevelGrid();
    PictureWidget& Picture();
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
    void ExportLineCsv();     // "Export CSV…" of sgdLine, as fsi-study --line

protected:
    bool event(QEvent* event) override;
    // Enter or Return on a focused push button presses it, as in a dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(const DateTimeText& clock);
    void CreatePages(QSize pictureSize);
    // Tab follows reading order: the tab row, the buttons over it left to
    // right, then the pages' controls, each page as it reads.
    void ChainTabs();
    void WireHandlers();
    void WireEnterKey();
    bool FormClose();  // false when the settings could not be saved
    void RunAction(const std::function<void()>& action);
    void FocusEntry(const std::string& entry);
    void SetOuterGeometry(int left, int top, int width, int height);

    // The texts that follow the entries: the tropo time in the check boxes,
    // the path in the note at the top.
    void ShowTropoTime();
    void ShowPathNote();
    // Enables the entries the chosen edition reads, and names it in the note.
    void ShowEdition();

    // "OK ! "'s run: staged, committed and shown only when it succeeded.
    // Throws fsi::Error with everything shown left as it was.
    StudyRanges RunShownStudy();
    void StudyCommitted(const StudyEntries& entries);
    std::string AggregateReadout(QPoint pixel) const;
    void UpdateReadout(std::optional<QPoint> pixel);
    // Changes the entries as `change` says, through the binding.
    void ChangeEntries(const std::function<void(StudyEntries&)>& change);

    // The project name and the result path of "&Save" and "&Report": empty
    // entries filled in and shown, the name checked. Throws fsi::Error.
    std::pair<std::string, std::string> ResultsEntries();
    void ExportCsv(const char* suggestedSuffix, void (*write)(std::ostream&, const TextGrid&), const TextGrid& grid);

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

    QTabWidget* pgc1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnOpenStudy = nullptr;
    QPushButton* btnSaveStudyAs = nullptr;
    QPushButton* btnReport = nullptr;
    ParametersPage* parameters_ = nullptr;
    PicturePage* picture_ = nullptr;
    TabularResultsPage* tabular_ = nullptr;

    std::unique_ptr<QtRasterCanvas> canvas_;
    std::unique_ptr<QtLocaleDateTimeText> localeClock_;
    std::unique_ptr<GraphicPage> graphicPage_;
    std::unique_ptr<EntryBinding> binding_;
};

}  // namespace fsi
