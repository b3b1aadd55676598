/*
 * Checks the "btnPrint" save of the picture: each test fills the project and result-path edits,
 * clicks, and then checks the recorded boxes, the files left under its own working directory and
 * the decoded JPEG. WindowInOwnFolder makes that directory current, so relative result paths land
 * inside dir_, and Files() lists only regular files relative to it.
 */
#include "DecodedJpeg.h"
#include "WindowFixture.h"

#include "graph/save/ResultFileNames.h"
#include "graph/QtRasterCanvas.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fsi::testing {
namespace {

namespace fs = std::filesystem;

// A picture name is the stamped name with prefix "interference_" and ".jpg", e.g.
// "results/interference_" plus 14 digits plus "_UNTITLED.jpg".
bool IsPictureName(const std::string& name, const std::string& folder, const std::string& project)
{
    return IsStampedName(name, folder, "interference_", project, ".jpg");
}

using SaveTest = WindowInOwnFolder;

TEST_F(SaveTest, EmptyEntriesSaveAProgressiveJpegOfThePictureIntoResults)
{
    // Something to see on the picture: a red square on white.
    window->PictureCanvas().SetFillColor({255, 0, 0});
    window->PictureCanvas().FillRectangle(16, 16, 48, 48);
    SetEdit("edtProjectName", "");
    SetEdit("edtResultsPath", "");
    Click("btnPrint");

    // The streamed message runs only when the check fails, so front() is reached only when there
    // is an error.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(EditText("edtProjectName"), "UNTITLED");
    // Empty entries are rewritten into the edits; the path keeps its backslash form, though
    // Files() shows the folder as "results/".
    EXPECT_EQ(EditText("edtResultsPath"), "\\results");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(IsPictureName(files[0], "results/", "UNTITLED")) << files[0];
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], (dir_ / files[0]).string() + " saved !");
    // The busy pointer was already off when the confirmation box came up.
    EXPECT_FALSE(messages.shown.back().busyCursor);

    const auto jpeg = DecodeJpegFile((dir_ / files[0]).string());
    ASSERT_TRUE(jpeg.ok) << jpeg.error;
    EXPECT_EQ(QSize(jpeg.width, jpeg.height), window->PictureCanvas().Image().size());
    EXPECT_EQ(jpeg.components, 3);
    EXPECT_TRUE(jpeg.progressive);
    // A point inside the filled square; the loose limits leave room for JPEG loss.
    const std::uint8_t* red = jpeg.Pixel(32, 32);
    EXPECT_GT(red[0], 245);
    EXPECT_LT(red[1], 10);
    const std::uint8_t* white = jpeg.Pixel(100, 100);
    // Only blue is checked, since blue alone tells white from red.
    EXPECT_GT(white[2], 245);
}

TEST_F(SaveTest, AResultPathWithoutLeadingSeparatorIsAppendedAsText)
{
    SetEdit("edtProjectName", "P1");
    SetEdit("edtResultsPath", "out");
    Click("btnPrint");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    // The path is appended as text with no separator, so "out" makes a sibling of dir_ (e.g.
    // ".../fsi_SaveTest_..._Nameout"). TearDown does not remove that sibling, hence the remove_all
    // below.
    const std::string expectedFolder = dir_.string() + "out";
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(Messages()[0].rfind(expectedFolder + "/interference_", 0), 0u) << Messages()[0];
    fs::remove_all(expectedFolder);
}

TEST_F(SaveTest, FailuresShowTheErrorNoConfirmationAndLeaveNoFile)
{
    fs::create_directory(dir_ / "results");
    // A plain file named "blocker" stops "\results\blocker" from becoming a folder.
    std::ofstream(dir_ / "results" / "blocker").put('x');
    // The JPEG name of this second and the next few is taken by a folder, so
    // that the encoder's file cannot be created after the bitmap was written.
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 10; ++s) {
        const std::time_t t = now + s;
        std::tm local{};
        // The stamp is built from local time, so the blocking names are too.
        localtime_r(&t, &local);
        fs::create_directory(dir_ / "results" / ("interference_" + TimeStamp(local) + "_TAKEN.jpg"));
    }
    // Files() lists regular files only, so the "TAKEN" folders are not in this list and only
    // "blocker" is.
    const auto before = Files();

    // Each case sets both edits and names the text its single error must contain.
    const struct {
        const char* what;
        std::string projectName;
        const char* resultPath;
        const char* messagePart;
    } cases[] = {
        {"parent folder missing", "P", "\\out\\graphs", "Unable to create folder"},
        {"a file in the folder's way", "P", "\\results\\blocker", "Unable to create folder"},
        {"bitmap name too long", std::string(300, 'n'), "\\results", "Cannot create file"},
        {"JPEG file cannot be created", "TAKEN", "\\results", "Cannot create file"},
        {"slash in the project name", "a/b", "\\results", "Project name"},
        {"backslash in the project name", "x\\..\\..\\y", "\\results", "Project name"},
        {"project name ..", "..", "\\results", "Project name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the counts below are for this case alone.
        messages.shown.clear();
        SetEdit("edtProjectName", c.projectName);
        SetEdit("edtResultsPath", c.resultPath);
        Click("btnPrint");
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.messagePart), std::string::npos) << Errors()[0];
        EXPECT_TRUE(Messages().empty());
        // shown is not empty here, because the assertion above found one error.
        EXPECT_FALSE(messages.shown.back().busyCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // No picture, no bitmap, no folder beyond what the test made.
        EXPECT_EQ(Files(), before);
        EXPECT_FALSE(fs::exists(dir_ / "out"));
    }
}

}  // namespace
}  // namespace fsi::testing
