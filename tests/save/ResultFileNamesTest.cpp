/*
 * Tests how the path of a saved result is formed. The folder is the configured entry appended to
 * the working directory as text, with backslashes read as separators, and empty entries get
 * defaults first. The file name joins a prefix, a fourteen-digit time stamp and the project name.
 * Project names that could leave the folder or hide characters are refused. EnsureFolder creates
 * only the last missing folder level.
 */
#include "graph/save/ResultFileNames.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

TEST(ResultFileNames, ResultsFolderAppendsTheEntryAsTextWithBackslashesAsSeparators)
{
    // Backslashes become '/' but nothing is inserted between the two parts. So an entry without a
    // leading backslash runs into the directory name, and an entry starting with '/' still lands
    // under the working directory.
    struct Case {
        const char* workingDirectory;
        const char* resultPath;
        const char* folder;
    } const cases[] = {
        {"/home/tools", "\\results", "/home/tools/results"},
        {"/home/tools", "results", "/home/toolsresults"},  // no separator is inserted
        {"/home/tools", "\\out\\graphs", "/home/tools/out/graphs"},
        {"/", "\\results", "//results"},  // at the root the separator doubles; the file system accepts it
        {"/home/tools", "/abs", "/home/tools/abs"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultsFolder(c.workingDirectory, c.resultPath), c.folder) << c.resultPath;
}

TEST(ResultFileNames, EmptyEntriesTakeTheirDefaultsOthersStay)
{
    // Both start empty, so both take their defaults. The second half shows that non-empty entries
    // stay untouched, blanks included.
    std::string project;
    std::string path;
    FillEmptySaveEntries(project, path);
    EXPECT_EQ(project, "UNTITLED");
    EXPECT_EQ(path, "\\results");

    project = " x ";
    path = "out";
    FillEmptySaveEntries(project, path);
    EXPECT_EQ(project, " x ");
    EXPECT_EQ(path, "out");
}

TEST(ResultFileNames, TimeStampAndFileName)
{
    // tm_year counts from 1900 and tm_mon from 0, so the stamp shows tm_mon + 1. Each field is
    // zero-padded, giving 4+2+2+2+2+2 = 14 digits.
    std::tm t{};
    t.tm_year = 2012 - 1900;
    t.tm_mon = 10;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 40;
    t.tm_sec = 12;
    EXPECT_EQ(TimeStamp(t), "20121105094012");
    t.tm_hour = 23;
    t.tm_min = 5;
    t.tm_sec = 0;
    EXPECT_EQ(TimeStamp(t), "20121105230500");
    // The name is the folder, '/', the prefix, '_', the stamp, '_', the project and the extension
    // as given.
    EXPECT_EQ(StampedFileName("/w/results", kPictureFilePrefix, "20121105094012", "UNTITLED", ".jpg"),
              "/w/results/interference_20121105094012_UNTITLED.jpg");
    // The clock cannot be pinned, so only the length of the current stamp is checked.
    EXPECT_EQ(CurrentTimeStamp().size(), 14u);
}

TEST(ResultFileNames, ProjectNamesThatWouldLeaveTheResultsFolderAreRefused)
{
    // Slashes of either kind, and a name equal to "..", are refused. Dots elsewhere, blanks and
    // non-ASCII letters pass, so "..x" and "..." are accepted.
    for (const char* name : {"a/b", "../x", "a\\b", "..", "/"}) EXPECT_THROW(CheckProjectName(name), Error) << name;
    for (const char* name : {"UNTITLED", "my project", "a.b", "..x", "x..", "...", "Brüssel"})
        EXPECT_NO_THROW(CheckProjectName(name)) << name;
}

// A control character in a file name hides what the file is called: a NUL
// even cuts the name short of what the message would show.
TEST(ResultFileNames, ProjectNamesWithControlCharactersAreRefusedShowingThem)
{
    // shown is how the message must spell the name: a NUL as \0, a tab as \t, a newline as \n, and
    // other control bytes as \x with two hex digits.
    struct Case {
        std::string name;
        std::string shown;
    } const cases[] = {
        {std::string("ab\0cd", 5), "ab\\0cd"},
        {"a\tb", "a\\tb"},
        {"x\x7f", "x\\x7f"},
        {"new\nline", "new\\nline"},
    };
    for (const auto& c : cases) {
        try {
            CheckProjectName(c.name);
            ADD_FAILURE() << "no error for " << c.shown;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Project name \"" + c.shown +
                                                 "\" is not allowed: it must not contain \"/\", \"\\\" or control "
                                                 "characters and must not be \"..\"");
        }
    }
}

// This folder name holds only the process id; SetUp clears and recreates it before each test.
class EnsureFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("fsi_folder_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directory(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(EnsureFolderTest, CreatesOneLevelOnly)
{
    const fs::path results = dir_ / "results";
    EnsureFolder(results.string());
    EXPECT_TRUE(fs::is_directory(results));
    // A second call on a folder that already exists must succeed.
    EXPECT_NO_THROW(EnsureFolder(results.string()));  // already there

    const fs::path deep = dir_ / "out" / "graphs";
    // The parent "out" does not exist, so EnsureFolder must throw with the full path in its
    // message and create neither level.
    try {
        EnsureFolder(deep.string());
        ADD_FAILURE() << "created a folder whose parent is missing";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(deep.string()), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir_ / "out"));

    // A plain file standing where the folder should be must also be refused.
    std::ofstream(dir_ / "file").put('x');
    EXPECT_THROW(EnsureFolder((dir_ / "file").string()), Error);
}

}  // namespace
}  // namespace fsi
