/*
 * Tests where the settings file is kept and how it is read and written there.
 * ChooseSettingsLocation is checked first against DescribedSystem, whose public fields are the
 * only facts the rule can see. It is then checked against the running system's CanWrite inside a
 * temporary folder. Last come save and load round trips at chosen or hand-made locations. A
 * SettingsLocation is compared as its three fields in this order: file, startFrom (the file a
 * first load falls back to) and inUserFolder.
 */
#include "settings/SettingsLocation.h"

#include "common/Error.h"
#include "settings/FormState.h"
#include "ProgramIn.h"
#include "ReadOnlyFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace fsi {
namespace {

namespace fs = std::filesystem;
using test::ReadOnlyFolder;
using test::TempFolder;

// A system described by a few facts: where the program is, the environment,
// and which files a save could write.
class DescribedSystem final : public SettingsSystem {
public:
    // Returned as is by Executable(); an empty path is the case where the program's own path is
    // unknown.
    fs::path executable;
    // A name missing from this map reads as unset (nullopt), which is not the same as a name set
    // to the empty string.
    std::map<std::string, std::string> environment;
    // Empty in the case with no home folder.
    fs::path home;
    // Exact paths CanWrite answers true for; every other path is unwritable, with no normalisation
    // or parent-folder reasoning.
    std::set<fs::path> writable;
    // Paths Exists reports; the cases use it both for the file beside the program and for a
    // desktop entry under share/applications.
    std::set<fs::path> existing;

    fs::path Executable() const override { return executable; }
    std::optional<std::string> Environment(const char* name) const override
    {
        // Looked up by exact name, so the case of an environment variable matters.
        const auto found = environment.find(name);
        if (found == environment.end()) return std::nullopt;
        return found->second;
    }
    fs::path HomeFolder() const override { return home; }
    bool CanWrite(const fs::path& file) const override { return writable.count(file) > 0; }
    bool Exists(const fs::path& path) const override { return existing.count(path) > 0; }
};

// Table-driven: each case fills a DescribedSystem and checks all three fields of the chosen
// location, with `what` labelling any failure.
TEST(SettingsPlace, ChosenByTheRule)
{
    struct Case {
        const char* what;
        const char* executable;
        std::map<std::string, std::string> environment;
        const char* home;
        std::set<fs::path> writable;
        std::set<fs::path> existing;
        // Braced as {file, startFrom, inUserFolder}; an empty startFrom means no file to begin
        // from.
        SettingsLocation expected;
    } const cases[] = {
        {"a build folder: beside the program, as always",
         "/home/ann/fsi/build/fsi",
         {},
         "/home/ann",
         {"/home/ann/fsi/build/fsi.ini"},
         {},
         {"/home/ann/fsi/build/fsi.ini", {}, false}},
        {"a portable copy with its file",
         "/media/stick/fsi/fsi",
         {{"XDG_CONFIG_HOME", "/home/ann/cfg"}},
         "/home/ann",
         {"/media/stick/fsi/fsi.ini"},
         {"/media/stick/fsi/fsi.ini"},
         {"/media/stick/fsi/fsi.ini", {}, false}},
        {"a folder the user cannot write: the user's configuration folder",
         "/opt/fsi/fsi",
         {},
         "/home/ann",
         {},
         {},
         {"/home/ann/.config/fsi/fsi.ini", {}, true}},
        {"$XDG_CONFIG_HOME decides the user folder",
         "/opt/fsi/fsi",
         {{"XDG_CONFIG_HOME", "/home/ann/cfg"}},
         "/home/ann",
         {},
         {},
         {"/home/ann/cfg/fsi/fsi.ini", {}, true}},
        {"a relative $XDG_CONFIG_HOME is ignored",
         "/opt/fsi/fsi",
         {{"XDG_CONFIG_HOME", "cfg"}},
         "/home/ann",
         {},
         {},
         {"/home/ann/.config/fsi/fsi.ini", {}, true}},
        {"an empty $XDG_CONFIG_HOME is ignored",
         "/opt/fsi/fsi",
         {{"XDG_CONFIG_HOME", ""}},
         "/home/ann",
         {},
         {},
         {"/home/ann/.config/fsi/fsi.ini", {}, true}},
        {"a file beside a read-only program is where a first start begins",
         "/opt/fsi/fsi",
         {},
         "/home/ann",
         {},
         {"/opt/fsi/fsi.ini"},
         {"/home/ann/.config/fsi/fsi.ini", "/opt/fsi/fsi.ini", true}},
        {"the user file keeps the name fsi.ini whatever the program is called",
         "/opt/tools/fsi-0.1.run",
         {},
         "/home/ann",
         {},
         {"/opt/tools/fsi-0.1.ini"},
         {"/home/ann/.config/fsi/fsi.ini", "/opt/tools/fsi-0.1.ini", true}},
        {"an installed copy uses the user folder even where root could write",
         "/usr/bin/fsi",
         {},
         "/root",
         {"/usr/bin/fsi.ini"},
         {"/usr/share/applications/fsi.desktop"},
         {"/root/.config/fsi/fsi.ini", {}, true}},
        {"an installed copy in the user's own prefix as well",
         "/home/ann/.local/bin/fsi",
         {},
         "/home/ann",
         {"/home/ann/.local/bin/fsi.ini"},
         {"/home/ann/.local/share/applications/fsi.desktop"},
         {"/home/ann/.config/fsi/fsi.ini", {}, true}},
        {"a bin folder without the desktop entry is a portable copy",
         "/home/ann/bin/fsi",
         {},
         "/home/ann",
         {"/home/ann/bin/fsi.ini"},
         {},
         {"/home/ann/bin/fsi.ini", {}, false}},
        {"no home folder: beside the program, where a save reports the path",
         "/opt/fsi/fsi",
         {},
         "",
         {},
         {},
         {"/opt/fsi/fsi.ini", {}, false}},
        {"the program's path unknown: the user folder",
         "",
         {},
         "/home/ann",
         {},
         {},
         {"/home/ann/.config/fsi/fsi.ini", {}, true}},
    };
    // A fresh DescribedSystem per case, so no fact from one case leaks into the next.
    for (const auto& c : cases) {
        DescribedSystem system;
        system.executable = c.executable;
        system.environment = c.environment;
        system.home = c.home;
        system.writable = c.writable;
        system.existing = c.existing;
        const SettingsLocation got = ChooseSettingsLocation(system);
        EXPECT_EQ(got.file, c.expected.file) << c.what;
        EXPECT_EQ(got.startFrom, c.expected.startFrom) << c.what;
        EXPECT_EQ(got.inUserFolder, c.expected.inUserFolder) << c.what;
    }
}

// Path, WriteBytes, ReadBytes and Entries come from TempFolder, so every name below lies inside
// its folder.
class RunningSystemTest : public TempFolder {};

// A new file, a file in an existing folder and links count as writable; a folder of the file's
// name, a missing parent and an oversize file do not; probing must add, remove or change nothing.
TEST_F(RunningSystemTest, CanWriteTriesTheFolderAndLeavesNothingBehind)
{
    fs::create_directory(Path("folder"));
    WriteBytes(Path("folder") / "fsi.ini", "[Interference]\n");
    // A folder named like the settings file, so a save would meet a directory where the file
    // should go.
    fs::create_directory(Path("fsi.ini"));
    fs::create_symlink(Path("folder") / "fsi.ini", Path("link.ini"));
    // The target folder "missing" is never made, so this link dangles.
    fs::create_symlink(Path("missing") / "fsi.ini", Path("dangling.ini"));
    // The comma operator writes the file first and then yields its path, which resize_file grows
    // to one byte past kIniMaxFileBytes.
    fs::resize_file((WriteBytes(Path("huge.ini"), "[Interference]\n"), Path("huge.ini")), kIniMaxFileBytes + 1);

    struct Case {
        const char* file;
        bool canWrite;
    } const cases[] = {
        {"new.ini", true},          {"folder/fsi.ini", true},
        {"fsi.ini", false},  // a folder of that name
        {"missing/fsi.ini", false}, {"link.ini", true},
        {"dangling.ini", true},  // the save replaces the link itself
        {"huge.ini", false},     // too large to be read back, so no save can keep it
    };
    const RunningSystem system;
    for (const auto& c : cases) EXPECT_EQ(system.CanWrite(Path(c.file)), c.canWrite) << c.file;
    // Neither "new.ini" nor "missing" appears, so the probes left no file or folder behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dangling.ini", "folder", "fsi.ini", "huge.ini", "link.ini"}));
    // The file that was probed keeps its bytes.
    EXPECT_EQ(ReadBytes(Path("folder") / "fsi.ini"), "[Interference]\n");
}

// The expectations hold whichever user runs the test, including one with every permission.
TEST_F(RunningSystemTest, AReadOnlyFolderCannotBeWrittenEvenByRoot)
{
    fs::create_directory(Path("program"));
    fs::create_directory(Path("elsewhere"));
    WriteBytes(Path("program") / "fsi.ini", "old");
    // A link out of the read-only folder: the folder of its target counts.
    WriteBytes(Path("elsewhere") / "fsi.ini", "linked");
    // Both links are made before the folder turns read-only, when no entry could be added any
    // more.
    fs::create_symlink(Path("elsewhere") / "fsi.ini", Path("program") / "linked.ini");
    fs::create_symlink(Path("elsewhere") / "missing.ini", Path("program") / "dangling.ini");
    const ReadOnlyFolder readOnly(Path("program"));
    // A non-empty Failure means the folder could not be made read-only, and the test is skipped
    // rather than failed.
    if (!readOnly.Failure().empty()) GTEST_SKIP() << "no read-only folder can be made here: " << readOnly.Failure();

    const RunningSystem system;
    EXPECT_FALSE(system.CanWrite(Path("program") / "fsi.ini"));
    EXPECT_FALSE(system.CanWrite(Path("program") / "other.ini"));
    // The link's target sits in the writable "elsewhere", and that folder counts.
    EXPECT_TRUE(system.CanWrite(Path("program") / "linked.ini"));
    // A dangling link is replaced itself, and it sits in the read-only folder.
    EXPECT_FALSE(system.CanWrite(Path("program") / "dangling.ini"));
}

using test::ProgramIn;

TEST_F(RunningSystemTest, AProgramInAReadOnlyFolderSavesIntoTheUserFolder)
{
    fs::create_directory(Path("program"));
    fs::create_directory(Path("home"));
    const ReadOnlyFolder readOnly(Path("program"));
    if (!readOnly.Failure().empty()) GTEST_SKIP() << "no read-only folder can be made here: " << readOnly.Failure();

    // A system whose program is program/fsi and whose home folder is "home".
    const ProgramIn system(Path("program") / "fsi", Path("home"));
    const SettingsLocation location = ChooseSettingsLocation(system);
    ASSERT_EQ(location.file, Path("home") / ".config" / "fsi" / "fsi.ini");

    FormState form;
    form.study.edtFreq = "450";
    SaveSettings(location, form);
    // Exactly owner_all: the created configuration folder has no group or other permission bits.
    EXPECT_EQ(fs::status(Path("home") / ".config").permissions(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(Path("program") / "fsi.ini"));

    FormState again;
    // The location is chosen again, as a later start would, and must lead back to the same file.
    LoadSettings(ChooseSettingsLocation(system), again);
    EXPECT_EQ(again.study.edtFreq, "450");
}

TEST_F(RunningSystemTest, AWritableProgramFolderKeepsTheFileBesideTheProgram)
{
    fs::create_directory(Path("program"));
    const ProgramIn system(Path("program") / "fsi", Path("home"));
    const SettingsLocation location = ChooseSettingsLocation(system);
    EXPECT_EQ(location.file, Path("program") / "fsi.ini");
    SaveSettings(location, FormState());
    EXPECT_TRUE(fs::exists(Path("program") / "fsi.ini"));
    // Saving beside the program never creates the home folder.
    EXPECT_FALSE(fs::exists(Path("home")));
}

// Locations here are built by hand, so saving and loading are tested apart from the choice.
class SettingsAtLocation : public TempFolder {};

TEST_F(SettingsAtLocation, AFirstStartInTheUserFolderBeginsFromTheFileBesideTheProgram)
{
    WriteBytes(Path("beside.ini"), "[Interference]\nFrequency=900\nDistance=75\n");
    // user.ini does not exist yet, so the first load falls back to beside.ini.
    const SettingsLocation location{Path("user.ini"), Path("beside.ini"), false};

    FormState first;
    LoadSettings(location, first);
    EXPECT_EQ(first.study.edtFreq, "900");
    EXPECT_EQ(first.study.edtDistance, "75");

    // Once the user's file exists, it alone counts.
    first.study.edtFreq = "450";
    SaveSettings(location, first);
    FormState next;
    LoadSettings(location, next);
    EXPECT_EQ(next.study.edtFreq, "450");
    // Distance is still 75 because the save wrote the whole form, including the value first read
    // from beside.ini.
    EXPECT_EQ(next.study.edtDistance, "75");
    // The file a first start began from is only ever read.
    EXPECT_EQ(ReadBytes(Path("beside.ini")), "[Interference]\nFrequency=900\nDistance=75\n");
}

// With inUserFolder true, the missing cfg/fsi folders are made; with false, the save fails and
// makes no folder.
TEST_F(SettingsAtLocation, MissingFoldersAreMadeOnlyInTheUserFolder)
{
    const fs::path user = Path("cfg") / "fsi" / "fsi.ini";
    SaveSettings(SettingsLocation{user, {}, true}, FormState());
    EXPECT_TRUE(fs::is_regular_file(user));

    const fs::path beside = Path("nowhere") / "fsi.ini";
    try {
        SaveSettings(SettingsLocation{beside, {}, false}, FormState());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The message is the file's path followed by the system's error text.
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + beside.string() + ": No such file or directory");
    }
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

// cfg is a regular file, so no folder can be made under it; the error names the settings file, not
// the folder, and cfg is left untouched.
TEST_F(SettingsAtLocation, AUserFolderThatCannotBeMadeReportsTheFile)
{
    // A file where the configuration folder should be.
    WriteBytes(Path("cfg"), "not a folder");
    const fs::path user = Path("cfg") / "fsi" / "fsi.ini";
    try {
        SaveSettings(SettingsLocation{user, {}, true}, FormState());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + user.string() + ": Not a directory");
    }
    EXPECT_EQ(ReadBytes(Path("cfg")), "not a folder");
}

}  // namespace
}  // namespace fsi
