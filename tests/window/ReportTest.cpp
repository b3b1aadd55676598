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

// folder + "report_" + 14 digits + "_" + project + ".pdf"
bool IsReportName(const std::string& name, const std::string& folder, const std::string& project)
{
    const std::string head = folder + "report_";
    const std::string tail = "_" + project + ".pdf";
    if (name.size() != head.size() + 14 + tail.size()) return false;
    if (name.compare(0, head.size(), head) != 0 || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::string stamp = name.substr(head.size(), 14);
    return std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The window in a working directory of its own.
class ReportButtonTest : public WindowTest {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("fsi_report_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        fs::current_path(dir_);
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir_).string());
        return files;
    }

    fs::path previous_;
    fs::path dir_;
};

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
