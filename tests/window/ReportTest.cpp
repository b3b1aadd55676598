#include "WindowFixture.h"

#include "study/FieldStrengthTable.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QFile>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

bool IsReportName(const std::string& name, const std::string& folder, const std::string& project)
{
    return IsStampedName(name, folder, "report_", project, ".pdf");
}

using ReportButtonTest = WindowInOwnFolder;

TEST_F(ReportButtonTest, RunsTheStudyAndWritesThePdfIntoTheResultsFolder)
{
    SetEdit("edtProjectName", "");
    SetEdit("edtResultsPath", "");
    SetEdit("edtFreq", "450");
    Click("btnReport");

    ASSERT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(EditText("edtProjectName"), "UNTITLED");
    EXPECT_EQ(EditText("edtResultsPath"), "\\results");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(IsReportName(files[0], "results/", "UNTITLED")) << files[0];
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], (dir_ / files[0]).string() + " saved !");
    EXPECT_FALSE(messages.shown.back().busyCursor);

    // The study ran with the entries as they stand: the grid holds 450 MHz.
    EXPECT_DOUBLE_EQ(window->Parameters().FrequencyMHz, 450);
    QFile pdf(QString::fromStdString((dir_ / files[0]).string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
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

}  // namespace
}  // namespace fsi::testing
