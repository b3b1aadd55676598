/*
 * Checks WriteFileAtomically and AtomicFile with AtomicFileStream. Bytes go to a temporary file
 * that replaces the target only on Commit, so a dropped or failed write leaves the old content and
 * no extra name. A FileFaults hook, here CountedFaults, sees each FileStep of a write in order.
 * First one run records the steps; then each step in turn is made to fail, or is killed in a
 * forked child. After each, the target must hold either the old bytes or the whole new text. Other
 * tests cover links, folders, FIFOs, the replaceExisting option, long names and a real full tmpfs.
 */
#include "common/AtomicFile.h"

#include "common/Error.h"
#include "MountNamespace.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

using AtomicFileTest = test::TempFolder;

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOneKeepingItsMode)
{
    // The first call creates the file. The second replaces it but must keep the 0640-style mode
    // set in between. Only a.csv may be left afterwards.
    WriteFileAtomically(Path("a.csv"), "first");
    EXPECT_EQ(ReadBytes(Path("a.csv")), "first");
    fs::permissions(Path("a.csv"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    WriteFileAtomically(Path("a.csv"), "second, longer");
    EXPECT_EQ(ReadBytes(Path("a.csv")), "second, longer");
    EXPECT_EQ(fs::status(Path("a.csv")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.csv"});
}

TEST_F(AtomicFileTest, LinkAtTargetIsReplacedAndItsTargetUntouched)
{
    fs::create_directory(Path("elsewhere"));
    WriteBytes(Path("elsewhere/victim"), "precious");
    // out.jpg is a link into another folder. Replacing it must swap the link for a plain file and
    // never write through it.
    fs::create_symlink(Path("elsewhere/victim"), Path("out.jpg"));

    WriteFileAtomically(Path("out.jpg"), "new");

    EXPECT_EQ(ReadBytes(Path("elsewhere/victim")), "precious");
    EXPECT_FALSE(fs::is_symlink(Path("out.jpg")));
    EXPECT_EQ(ReadBytes(Path("out.jpg")), "new");
}

TEST_F(AtomicFileTest, UncommittedOrFailedWriteLeavesOldContentAndNoStrayFile)
{
    WriteBytes(Path("t.csv"), "old");
    {
        AtomicFile file(Path("t.csv"));
        AtomicFileStream out(file);
        out << std::string(200000, 'x');  // past the buffer: bytes reach the temporary file
    }                                     // dropped without Commit
    EXPECT_EQ(ReadBytes(Path("t.csv")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});

    fs::create_directory(Path("dir"));
    // A folder at the target name raises Error and stays a folder. No temporary name is left
    // beside it.
    EXPECT_THROW(WriteFileAtomically(Path("dir"), "x"), Error);  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory(Path("dir")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"dir", "t.csv"}));
}

TEST_F(AtomicFileTest, MissingFolderNamesTheTarget)
{
    try {
        WriteFileAtomically(Path("nodir/t.csv"), "x");
        FAIL() << "no error";
    } catch (const Error& e) {
        // The message has no ending full stop; as the CLI tests show, that is added when the
        // message is shown.
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + Path("nodir/t.csv").string() + ": No such file or directory");
    }
}

}  // namespace
}  // namespace fsi

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Fails (or kills the process at) the step numbered `at` of a write; with
// at < 0 it only records the steps.
class CountedFaults final : public FileFaults {
public:
    enum class Action { Fail, Kill };
    explicit CountedFaults(int at = -1, Action action = Action::Fail) : at_(at), action_(action) {}
    // Called once for each step of a write, and records it. The index of this call is steps.size()
    // - 1, so with at_ = 2 the third step fails. With at_ = -1 no call matches and every step goes
    // through.
    bool Fails(FileStep step) override
    {
        steps.push_back(step);
        if (static_cast<int>(steps.size()) - 1 != at_) return false;
        // SIGKILL cannot be caught, so the process ends at this step without any cleanup code
        // running.
        if (action_ == Action::Kill) ::raise(SIGKILL);
        return true;
    }
    std::vector<FileStep> steps;

private:
    int at_;
    Action action_;
};

// A write of an old file's replacement large enough to pass the buffer more than once.
void ReplaceWithLongText(const fs::path& target, FileFaults* faults)
{
    // Three blocks of 70000 bytes ('a', 'b', 'c') make 210000 bytes, enough to pass the buffer
    // more than once.
    AtomicFile file(target, {.replaceExisting = true, .faults = faults});
    AtomicFileStream out(file);
    for (int i = 0; i < 3; ++i) out << std::string(70000, 'a' + i);
    file.Commit();
}

using AtomicFileFaultTest = test::TempFolder;

TEST_F(AtomicFileFaultTest, FailureAtEachStepKeepsOldFileAndLeavesNothingElse)
{
    // This run only records the steps. Each index is then failed in turn with the old file put
    // back first.
    CountedFaults record;
    WriteBytes(Path("t.csv"), "old");
    ReplaceWithLongText(Path("t.csv"), &record);
    // A write has at least a create, writes, a sync, a close and a rename.
    ASSERT_GE(record.steps.size(), 5u);  // create, writes, sync, close, rename at least
    for (std::size_t at = 0; at < record.steps.size(); ++at) {
        SCOPED_TRACE("failing step " + std::to_string(at) + " of " + std::to_string(record.steps.size()));
        WriteBytes(Path("t.csv"), "old");
        CountedFaults fail(static_cast<int>(at));
        try {
            ReplaceWithLongText(Path("t.csv"), &fail);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // An injected failure is reported with the reason for EIO.
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("t.csv").string() + ": Input/output error");
        }
        EXPECT_EQ(ReadBytes(Path("t.csv")), "old");
        EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});
    }
}

// Runs ReplaceWithLongText in a child process killed at step `at`.
void KilledWrite(const fs::path& target, int at)
{
    // The kill happens in a forked child so that only the child dies. _exit ends the child without
    // running the test framework's exit handlers.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CountedFaults kill(at, CountedFaults::Action::Kill);
        try {
            ReplaceWithLongText(target, &kill);
        } catch (...) {}
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the write ended before step at, the child exits with 0 and this check fails.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST_F(AtomicFileFaultTest, KillAtEachStepOfNewFileLeavesNothingOrTheWholeFile)
{
    CountedFaults record;
    ReplaceWithLongText(Path("t.csv"), &record);
    const std::string whole = ReadBytes(Path("t.csv"));
    for (std::size_t at = 0; at < record.steps.size(); ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        // The target is removed each time, so every killed write creates a new file.
        fs::remove(Path("t.csv"));
        KilledWrite(Path("t.csv"), static_cast<int>(at));
        const auto left = Entries();
        // A new file either has no name yet or carries the whole text; a partial file may never
        // appear under t.csv.
        EXPECT_TRUE(left.empty() || (left == std::vector<std::string>{"t.csv"} && ReadBytes(Path("t.csv")) == whole));
    }
}

TEST_F(AtomicFileFaultTest, KillAtEachStepOfReplacementLeavesOldFileOrWholeNewOne)
{
    CountedFaults record;
    WriteBytes(Path("t.csv"), "old");
    ReplaceWithLongText(Path("t.csv"), &record);
    const std::string whole = ReadBytes(Path("t.csv"));
    for (std::size_t at = 0; at < record.steps.size(); ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        // Every name is removed, including a temporary left by the previous kill.
        for (const auto& name : Entries()) fs::remove(Path(name));
        WriteBytes(Path("t.csv"), "old");
        KilledWrite(Path("t.csv"), static_cast<int>(at));
        const std::string now = ReadBytes(Path("t.csv"));
        EXPECT_TRUE(now == "old" || now == whole);
        // Replacing needs a name to rename from: a kill in the two calls
        // between giving the new file that name and the rename leaves it,
        // complete, beside the old file. Before and after, nothing stays.
        const bool betweenLinkAndRename = record.steps[at] == FileStep::Close || record.steps[at] == FileStep::Rename;
        for (const auto& name : Entries()) {
            if (name == "t.csv") continue;
            EXPECT_TRUE(betweenLinkAndRename) << name;
            // Any leftover name starts with ".fsi-" and holds the whole new text.
            EXPECT_EQ(name.substr(0, 5), ".fsi-");
            EXPECT_EQ(ReadBytes(Path(name)), whole);
        }
    }
}

TEST_F(AtomicFileFaultTest, RefusingToReplaceKeepsWhateverHasTheName)
{
    fs::create_directory(Path("elsewhere"));
    WriteBytes(Path("elsewhere/victim"), "precious");
    struct Case {
        const char* name;
        // plant puts something at the target name before the write that refuses to replace.
        std::function<void(const fs::path&)> plant;
    };
    const Case cases[] = {
        {"plain file", [&](const fs::path& p) { WriteBytes(p, "mine"); }},
        {"link to a file", [&](const fs::path& p) { fs::create_symlink(Path("elsewhere/victim"), p); }},
        {"dangling link", [&](const fs::path& p) { fs::create_symlink(Path("elsewhere/none"), p); }},
        {"FIFO", [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path target = Path(std::string("x_") + c.name + ".jpg");
        c.plant(target);
        // symlink_status does not follow links, so the check compares the type of the link itself.
        const auto before = fs::symlink_status(target).type();
        try {
            WriteFileAtomically(target, "new", {.replaceExisting = false});
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Unable to write to " + target.string() + ": a file of that name already exists");
        }
        EXPECT_EQ(fs::symlink_status(target).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(ReadBytes(target), "mine");
        }
        EXPECT_EQ(ReadBytes(Path("elsewhere/victim")), "precious");
        // Refusing must not create the missing target of the dangling link.
        EXPECT_FALSE(fs::exists(Path("elsewhere/none")));
    }
    // With no name in the way, replaceExisting false still writes the file.
    WriteFileAtomically(Path("free.jpg"), "new", {.replaceExisting = false});
    EXPECT_EQ(ReadBytes(Path("free.jpg")), "new");
    EXPECT_EQ(Entries().size(), 6u);  // elsewhere, four planted names, free.jpg
}

TEST_F(AtomicFileFaultTest, LongestFileNameSaves)
{
    const std::string name(250, 'n');
    // A 250-byte name lies near the common 255-byte limit for one name on Linux file systems. Both
    // creating and replacing the file must still work.
    WriteFileAtomically(Path(name), "x");
    WriteFileAtomically(Path(name), "y");
    EXPECT_EQ(ReadBytes(Path(name)), "y");
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
}

// A full disk for real: a tiny tmpfs. Mounting needs root (the test runs as
// root in the checks); elsewhere the injected failures above stand in.
class FullDiskTest : public test::TempFolder {
protected:
    void SetUp() override
    {
        // GTEST_SKIP here skips the test body and leaves mounted_ false, so TearDown does not
        // unmount.
        TempFolder::SetUp();
        disk_ = Path("disk");
        fs::create_directory(disk_);
        if (!test::EnterOwnMountNamespace().empty() || ::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_) ::umount(disk_.c_str());
        TempFolder::TearDown();
    }
    fs::path disk_;
    bool mounted_ = false;
};

TEST_F(FullDiskTest, WriteThatDoesNotFitKeepsOldFileAndFreesTheSpace)
{
    WriteFileAtomically(disk_ / "t.csv", "old");
    // 200 KiB cannot fit in 64 KiB, so the write throws before anything replaces t.csv.
    EXPECT_THROW(WriteFileAtomically(disk_ / "t.csv", std::string(200 * 1024, 'x')), Error);
    EXPECT_EQ(ReadBytes(disk_ / "t.csv"), "old");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk_)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"t.csv"});
    // 30 KiB fits only if the failed write's temporary space was freed.
    WriteFileAtomically(disk_ / "t.csv", std::string(30 * 1024, 'y'));  // the space came back
    EXPECT_EQ(ReadBytes(disk_ / "t.csv").size(), 30u * 1024);
}

}  // namespace
}  // namespace fsi
