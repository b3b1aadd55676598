/*
 * Checks the Report button in a window with a folder of its own. With empty project name and
 * results path, a run fills in the defaults, writes one stamped PDF under "results/" and reports
 * its full path. A study that fails or a refused project name writes nothing, shows exactly one
 * error and leaves no busy cursor. With a further interferer, the verdict and one along-the-line
 * row must appear in the PDF; its text is extracted with the pdftotext command.
 */
#include "WindowFixture.h"

#include "study/FieldStrengthTable.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

bool IsReportName(const std::string& name, const std::string& folder, const std::string& project)
{
    // A report file name is folder, "report_", project name and the stamp IsStampedName checks,
    // ending in ".pdf".
    return IsStampedName(name, folder, "report_", project, ".pdf");
}

using ReportButtonTest = WindowInOwnFolder;

TEST_F(ReportButtonTest, RunsTheStudyAndWritesThePdfIntoTheResultsFolder)
{
    // Emptied so the report fills in the defaults: "UNTITLED" and "\results", which resolves to
    // the "results/" folder of dir_.
    SetEdit("edtProjectName", "");
    SetEdit("edtResultsPath", "");
    SetEdit("edtFreq", "450");
    Click("btnReport");

    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(EditText("edtProjectName"), "UNTITLED");
    EXPECT_EQ(EditText("edtResultsPath"), "\\results");
    // No override cursor remains once the report is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(IsReportName(files[0], "results/", "UNTITLED")) << files[0];
    ASSERT_EQ(Messages().size(), 1u);
    // The message gives the full path: dir_ joined with the relative file name.
    EXPECT_EQ(Messages()[0], (dir_ / files[0]).string() + " saved !");
    EXPECT_FALSE(messages.shown.back().busyCursor);

    // The study ran with the entries as they stand: the grid holds 450 MHz.
    EXPECT_DOUBLE_EQ(window->Parameters().FrequencyMHz, 450);
    QFile pdf(QString::fromStdString((dir_ / files[0]).string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF starts with these five bytes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(ReportButtonTest, AFailedStudyOrARefusedNameWritesNothing)
{
    const struct {
        const char* what;
        const char* edit;
        const char* text;
        const char* messagePart;
    } cases[] = {
        {"frequency no number", "edtFreq", "abc", "'abc'"},
        {"interferer too high", "edtHantInterferer", "1300", "Antenna height 1300 m"},
        {"distance no number", "edtDistance", "far", "'far'"},
        {"slash in the project name", "edtProjectName", "a/b", "Project name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so Errors counts this case only; the entry is restored afterwards so
        // the next case fails only for its own reason.
        messages.shown.clear();
        const std::string before = EditText(c.edit);
        SetEdit(c.edit, c.text);
        Click("btnReport");
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.messagePart), std::string::npos) << Errors()[0];
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(Files().empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        SetEdit(c.edit, before);
    }
}

// The report of a study with a further interferer holds what the window
// shows of it: the verdict under "Interferers" and the along-the-line grid.
TEST_F(ReportButtonTest, AStudyWithAFurtherInterfererReportsItsVerdictAndLine)
{
    // One interferer row is added and its five cells are filled; the report numbers it "Interferer
    // 2".
    Click("btnAddInterferer");
    auto* grid = Find<QTableWidget>("sgdInterferers");
    for (const auto& [col, text] : {std::pair{0, "NORTH"}, {1, "-40"}, {2, "100"}, {3, "150"}, {4, "10"}})
        grid->setItem(0, col, new QTableWidgetItem(text));
    SetEdit("edtServiceRadius", "20");
    Click("btnReport");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);

    std::string text;
    // pdftotext must be on the PATH; the path is single-quoted for the shell, and -layout keeps
    // each table row on one line.
    const std::string command = "pdftotext -layout -enc UTF-8 '" + (dir_ / files[0]).string() + "' -";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    // Reads the whole output until fread returns 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // Exit status 0 means pdftotext succeeded.
    ASSERT_EQ(::pclose(pipe), 0) << command;

    const std::string verdict = LabelText("lblVerdict");
    // rfind with position 0 tests whether the verdict starts with that text.
    ASSERT_EQ(verdict.rfind("Protected to 20.0 km: ", 0), 0u) << verdict;
    EXPECT_NE(text.find(verdict), std::string::npos) << verdict;
    EXPECT_NE(text.find("Interferer 2 position"), std::string::npos);
    EXPECT_NE(text.find("Along the line"), std::string::npos);
    const GridModel& line = window->LineGrid();
    // Columns 0 to 6 of row 15, joined by blanks, then column 7; the row and the page are compared
    // as word sequences, so the spacing in the layout output does not matter.
    std::string row;  // row 15 as the page prints it, its cells apart by blanks
    for (int col = 0; col < 7; ++col) row += line.Cell(col, 15) + " ";
    const auto words = [](const std::string& t) {
        std::vector<std::string> out;
        std::string w;
        // A blank is appended so the last word is also flushed.
        for (const char c : t + " ")
            if (c == ' ' || c == '\n') {
                if (!w.empty()) out.push_back(w);
                w.clear();
            } else {
                w += c;
            }
        return out;
    };
    const auto all = words(text), wanted = words(row + line.Cell(7, 15));
    // std::search finds the row's words as one contiguous run among the page's words.
    EXPECT_NE(std::search(all.begin(), all.end(), wanted.begin(), wanted.end()), all.end()) << row;
}

}  // namespace
}  // namespace fsi::testing
