// The window's actions on files: the picture and the report into the results
// folder, a study to and from a file of the settings' format, the grids as
// CSV.

#include "ui/Tfrm1.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "graph/QtDateTimeText.h"
#include "graph/QtRasterCanvas.h"
#include "graph/save/ResultFileNames.h"
#include "graph/save/StampedPictureSave.h"
#include "report/ReportContent.h"
#include "report/ReportInterferers.h"
#include "report/StudyReport.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "study/CsvWriter.h"
#include "study/LineTable.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "ui/Controls.h"
#include "ui/FileDialogs.h"
#include "ui/GridModel.h"
#include "ui/MessageService.h"
#include "ui/ParametersPage.h"
#include "ui/RangesGroup.h"
#include "ui/TabularResultsPage.h"

#include <QApplication>
#include <QLineEdit>

#include <filesystem>

namespace fsi {
namespace {

// Qt dialog filters: entries separated by ";;", each a caption with its patterns in brackets.
constexpr char kStudyFilter[] = "Study files (*.ini);;All files (*)";
constexpr char kCsvFilter[] = "CSV files (*.csv);;All files (*)";

// The application-wide busy pointer, put back however the action ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { Restore(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // `active_` makes Restore work once: an early call, made before a message box, leaves the
    // destructor nothing to do.
    void Restore()
    {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

}  // namespace

// Fills an empty project name or results path, shows both in their fields and only then checks the
// name, so the fields hold the filled values even when the check throws.
std::pair<std::string, std::string> Tfrm1::ResultsEntries()
{
    std::string projectName = Text(parameters_->edtProjectName);
    std::string resultPath = Text(parameters_->edtResultsPath);
    FillEmptySaveEntries(projectName, resultPath);
    SetText(parameters_->edtProjectName, projectName);
    SetText(parameters_->edtResultsPath, resultPath);
    CheckProjectName(projectName);  // before anything is made: a refused name changes nothing on disk
    return {projectName, resultPath};
}

void Tfrm1::btnPrintClick()
{
    RunAction([&] {
        BusyCursor busy;
        const auto [projectName, resultPath] = ResultsEntries();
        // The results folder is resolved against the process's current directory, not the
        // program's folder.
        const std::string folder = ResultsFolder(std::filesystem::current_path().string(), resultPath);
        EnsureFolder(folder);
        // The time stamp function is passed, not its value, so the save asks for the stamp itself.
        const std::string jpegName = SavePictureAsJpeg(canvas_->Image(), folder, projectName, CurrentTimeStamp);
        // The busy pointer goes before the message box so the box is not shown with a wait cursor.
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
        // Computed after RunShownStudy has returned, when its exit step has stored the run's
        // parameters in `params_`.
        const InterferersReport interferers = InterferersReportOf(params_);
        WriteStudyReport(StudyReport{.params = params_,
                                     .ranges = ranges,
                                     .levels = tabular_->Levels(),
                                     .table = tabular_->Results(),
                                     .dateTime = clock_->Now(),
                                     .verdict = interferers.verdict,
                                     .alongTheLine = interferers.AlongTheLine()},
                         reportName);
        busy.Restore();
        messages_.ShowMessage(reportName + " saved !");
    });
}

void Tfrm1::btnOpenStudyClick()
{
    RunAction([&] {
        const auto file = fileDialogs_->AskOpenFile("Open study", kStudyFilter);
        // A cancelled dialog ends the action with nothing changed.
        if (!file) return;
        const auto ini = IniFile::ReadFile(*file);
        // An unreadable file throws before the form state is read or written, so the window keeps
        // its study.
        if (!ini) throw Error("Unable to read " + *file);
        FormState form = ReadFormState();
        // The state before loading is kept so the window's geometry can be put back after
        // ApplySettings.
        const FormState here = form;
        ApplySettings(*ini, form);
        // A study is its inputs: the window stays where it is.
        form.Width = here.Width;
        form.Height = here.Height;
        form.Left = here.Left;
        form.Top = here.Top;
        WriteFormState(form);
        // The values shown were of the study before.
        parameters_->ranges->ShowRanges(std::nullopt);
    });
}

void Tfrm1::btnSaveStudyAsClick()
{
    RunAction([&] {
        const auto file =
            fileDialogs_->AskSaveFile("Save study as", kStudyFilter, Text(parameters_->edtProjectName) + ".ini");
        if (!file) return;
        std::error_code ec;
        // When the path cannot be made absolute, the settings are saved to the path exactly as the
        // dialog returned it.
        const auto fullPath = std::filesystem::absolute(*file, ec);
        SaveSettings(ec ? std::filesystem::path(*file) : fullPath, ReadFormState());
    });
}

// The suggested name is the project name plus `suggestedSuffix`, e.g. "DEMO" and "_table.csv" give
// "DEMO_table.csv"; `write` fills the stream with `grid`.
void Tfrm1::ExportCsv(const char* suggestedSuffix, void (*write)(std::ostream&, const TextGrid&), const TextGrid& grid)
{
    RunAction([&] {
        const auto file =
            fileDialogs_->AskSaveFile("Export CSV", kCsvFilter, Text(parameters_->edtProjectName) + suggestedSuffix);
        if (!file) return;
        AtomicFile out(*file);
        AtomicFileStream stream(out);
        write(stream, grid);
        // Flushed before Commit so every byte written is in the file when it is committed; a throw
        // from `write` skips Commit.
        stream.flush();
        out.Commit();
    });
}

void Tfrm1::ExportResultsCsv() { ExportCsv("_table.csv", &WriteFieldStrengthCsv, tabular_->Results()); }

void Tfrm1::ExportLevelsCsv() { ExportCsv("_levels.csv", &WriteLevelCsv, tabular_->Levels()); }

void Tfrm1::ExportLineCsv() { ExportCsv("_line.csv", &WriteLineCsv, tabular_->Line()); }

}  // namespace fsi
