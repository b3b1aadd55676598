// What an output's name stands for decides how it is written: every node
// here (devices, FIFOs, sockets, links) is made by the test in its own
// temporary folder; nothing is ever aimed at the machine's own /dev.

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/TemporarySlots.h"
#include "RedirectedDescriptor.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

std::string WriteError(const fs::path& target, std::string_view bytes, AtomicFileOptions options = {})
{
    try {
        WriteFileAtomically(target, bytes, std::move(options));
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

struct NodeState {
    fs::file_type type;
    dev_t rdev;
    ino_t inode;
};

NodeState StateOf(const fs::path& p)
{
    struct stat node {};
    if (::lstat(p.c_str(), &node) != 0) return {fs::file_type::not_found, 0, 0};
    return {fs::symlink_status(p).type(), node.st_rdev, node.st_ino};
}

class OutputTargetTest : public test::TempFolder {
protected:
    // A character device node of our own: (1, 3) discards, (1, 7) is full.
    void MakeCharacterDevice(const fs::path& p, unsigned minor)
    {
        if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0)
            GTEST_SKIP() << "mknod needs root (CAP_MKNOD): the device cases are left to a root run";
    }
    // Reads everything written into the FIFO at `p` on a thread of its own.
    std::thread Reader(const fs::path& p, std::string& got)
    {
        return std::thread([p, &got] {
            const int fd = ::open(p.c_str(), O_RDONLY);
            if (fd < 0) return;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
            ::close(fd);
        });
    }
};

TEST_F(OutputTargetTest, DevicesAreWrittenInPlaceNeverReplaced)
{
    MakeCharacterDevice(Path("null"), 3);
    if (IsSkipped()) return;
    MakeCharacterDevice(Path("full"), 7);
    fs::create_symlink(Path("null"), Path("to-null"));
    fs::create_symlink(Path("full"), Path("to-full"));
    const auto before = Entries();
    struct Case {
        const char* name;
        std::string error;
    } const cases[] = {
        {"null", ""},
        {"to-null", ""},
        {"full", "Unable to write to " + Path("full").string() + ": No space left on device"},
        {"to-full", "Unable to write to " + Path("to-full").string() + ": No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeState node = StateOf(Path(c.name));
        EXPECT_EQ(WriteError(Path(c.name), std::string(100000, 'x')), c.error);
        const NodeState after = StateOf(Path(c.name));
        EXPECT_EQ(after.type, node.type);
        EXPECT_EQ(after.rdev, node.rdev);
        EXPECT_EQ(after.inode, node.inode);
    }
    EXPECT_TRUE(fs::is_character_file(Path("null")));
    EXPECT_EQ(Entries(), before);  // no temporary left beside them
}

TEST_F(OutputTargetTest, FifoAndLinkToItGetTheDataAndStayWhatTheyAre)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink(Path("pipe"), Path("to-pipe"));
    const std::string data(300000, 'd');  // more than a pipe holds: the reader must drain it
    for (const char* name : {"pipe", "to-pipe"}) {
        SCOPED_TRACE(name);
        std::string got;
        std::thread reader = Reader(Path("pipe"), got);
        EXPECT_EQ(WriteError(Path(name), data, {.waitForReader = true}), "");
        reader.join();
        EXPECT_EQ(got, data);
    }
    EXPECT_EQ(fs::symlink_status(Path("pipe")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(Path("to-pipe")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"pipe", "to-pipe"}));

    // Without a reader the window may not wait: refused at once.
    EXPECT_EQ(WriteError(Path("pipe"), "x"),
              "Unable to write to " + Path("pipe").string() + ": no program reads from this pipe");
}

TEST_F(OutputTargetTest, ReaderThatGoesAwayIsAWriteErrorNotAKill)
{
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    std::thread reader([&] {
        const int fd = ::open(Path("pipe").c_str(), O_RDONLY);
        char c;
        (void)::read(fd, &c, 1);
        ::close(fd);
    });
    const std::string error = WriteError(Path("pipe"), std::string(1 << 20, 'p'), {.waitForReader = true});
    reader.join();
    EXPECT_EQ(error, "Unable to write to " + Path("pipe").string() + ": Broken pipe");
}

TEST_F(OutputTargetTest, SocketsBlockDevicesAndFoldersAreRefused)
{
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("sock").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("sock"), Path("to-sock"));
    struct Case {
        const char* name;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"sock", "it is a socket, which takes no file"},
        {"to-sock", "it is a socket, which takes no file"},
        {"folder", "Is a directory"},
    };
    // Never opened: a block node of our own is as safe as any.
    if (::mknod(Path("disk").c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0)
        cases.push_back({"disk", "it is a block device, which takes no file"});
    else
        std::cout << "[ SKIPPED  ] block device case: mknod needs root\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeState node = StateOf(Path(c.name));
        EXPECT_EQ(WriteError(Path(c.name), "x"), "Unable to write to " + Path(c.name).string() + ": " + c.reason);
        EXPECT_EQ(StateOf(Path(c.name)).type, node.type);
        EXPECT_EQ(StateOf(Path(c.name)).inode, node.inode);
    }
    ::close(sock);
}

TEST_F(OutputTargetTest, LinkToStandardOutputWritesIntoIt)
{
    fs::create_symlink("/proc/self/fd/1", Path("stdout"));
    // Into a pipe.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    {
        test::RedirectedDescriptor redirect(STDOUT_FILENO, pipeFds[1]);
        EXPECT_EQ(WriteError(Path("stdout"), "through the link\n"), "");
    }
    ::close(pipeFds[1]);
    char buffer[64] = {};
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(::read(pipeFds[0], buffer, sizeof buffer))),
              "through the link\n");
    ::close(pipeFds[0]);
    // Into a regular file: written where standard output stands, never
    // renamed over the link.
    WriteBytes(Path("out.txt"), "");
    const int file = ::open(Path("out.txt").c_str(), O_WRONLY);
    ASSERT_EQ(::write(file, "before ", 7), 7);
    {
        test::RedirectedDescriptor redirect(STDOUT_FILENO, file);
        EXPECT_EQ(WriteError(Path("stdout"), "linked "), "");
        ASSERT_EQ(::write(1, "after", 5), 5);
    }
    ::close(file);
    EXPECT_EQ(ReadBytes(Path("out.txt")), "before linked after");
    EXPECT_EQ(fs::read_symlink(Path("stdout")), "/proc/self/fd/1");
}

// Root is needed to give files to other users; the rules are then checked
// as they are meant, with owners that differ.
class OwnerTest : public test::TempFolder {
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of other owners";
    }
    static uid_t OwnerOf(const fs::path& p)
    {
        struct stat node {};
        ::lstat(p.c_str(), &node);
        return node.st_uid;
    }
};

TEST_F(OwnerTest, ReplacedFileKeepsOwnerGroupAndMode)
{
    WriteBytes(Path("t.csv"), "old");
    ASSERT_EQ(::chown(Path("t.csv").c_str(), 1234, 5678), 0);
    ASSERT_EQ(::chmod(Path("t.csv").c_str(), 02640), 0);
    WriteFileAtomically(Path("t.csv"), "new");
    struct stat node {};
    ASSERT_EQ(::stat(Path("t.csv").c_str(), &node), 0);
    EXPECT_EQ(ReadBytes(Path("t.csv")), "new");
    EXPECT_EQ(node.st_uid, 1234u);
    EXPECT_EQ(node.st_gid, 5678u);
    EXPECT_EQ(node.st_mode & 07777, 02640u);
}

TEST_F(OwnerTest, SettingsLinkIsFollowedOnlyToAFileOfTheSameOwner)
{
    fs::create_directory(Path("elsewhere"));
    WriteBytes(Path("elsewhere/theirs.ini"), "precious");
    WriteBytes(Path("elsewhere/mine.ini"), "old");
    ASSERT_EQ(::chown(Path("elsewhere/theirs.ini").c_str(), 4321, 4321), 0);
    fs::create_symlink(Path("elsewhere/theirs.ini"), Path("theirs.ini"));
    fs::create_symlink(Path("elsewhere/mine.ini"), Path("mine.ini"));
    fs::create_symlink(Path("elsewhere/new.ini"), Path("dangling.ini"));
    const AtomicFileOptions follow{.links = LinkRule::FollowSameOwner};

    EXPECT_EQ(WriteError(Path("mine.ini"), "new", follow), "");
    EXPECT_TRUE(fs::is_symlink(Path("mine.ini")));
    EXPECT_EQ(ReadBytes(Path("elsewhere/mine.ini")), "new");

    const std::string refused = WriteError(Path("theirs.ini"), "new", follow);
    EXPECT_EQ(refused, "Unable to write to " + Path("theirs.ini").string() + ": it is a link to " +
                           Path("elsewhere/theirs.ini").string() +
                           ", which has another owner than the link; a settings file is followed through a link only "
                           "when both have the same owner");
    EXPECT_EQ(ReadBytes(Path("elsewhere/theirs.ini")), "precious");
    EXPECT_EQ(OwnerOf(Path("elsewhere/theirs.ini")), 4321u);

    // A link that leads nowhere yet creates the file only in a folder of the link's owner.
    EXPECT_EQ(WriteError(Path("dangling.ini"), "new", follow), "");
    EXPECT_EQ(ReadBytes(Path("elsewhere/new.ini")), "new");
    fs::remove(Path("elsewhere/new.ini"));
    ASSERT_EQ(::lchown(Path("dangling.ini").c_str(), 4321, 4321), 0);
    EXPECT_NE(WriteError(Path("dangling.ini"), "new", follow).find("which has another owner than the link"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Path("elsewhere/new.ini")));

    // Into a folder that is not there: the system's reason, not an owner.
    fs::create_symlink(Path("missing/new.ini"), Path("nowhere.ini"));
    EXPECT_EQ(WriteError(Path("nowhere.ini"), "new", follow),
              "Unable to write to " + Path("nowhere.ini").string() + ": No such file or directory");
}

}  // namespace
}  // namespace fsi

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Stops the process at the `at`-th step of a write.
class KillAt final : public FileFaults {
public:
    explicit KillAt(int at) : at_(at) {}
    bool Fails(FileStep) override
    {
        if (count_++ == at_) ::raise(SIGKILL);
        return false;
    }
    int count_ = 0;

private:
    int at_;
};

using TemporaryTest = test::TempFolder;

// Where O_TMPFILE is missing (vfat, CIFS) the temporary file has a name from
// its creation on: a kill at any step leaves at most that one, and the next
// write of the target takes it away.
TEST_F(TemporaryTest, KilledWritesLeaveAtMostOneTemporaryThatTheNextWriteRemoves)
{
    for (const bool unnamed : {false, true}) {
        KillAt count(-1);
        WriteBytes(Path("t.csv"), "old");
        WriteFileAtomically(Path("t.csv"), std::string(200000, 'n'), {.faults = &count, .unnamedTemporary = unnamed});
        for (int at = 0; at < count.count_; ++at) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + " temporary, killed at step " +
                         std::to_string(at));
            for (int run = 0; run < 3; ++run) {  // again and again: still one at most
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    KillAt kill(at);
                    try {
                        WriteFileAtomically(Path("t.csv"), std::string(200000, 'n'),
                                            {.faults = &kill, .unnamedTemporary = unnamed});
                    } catch (...) {}
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                EXPECT_LE(Entries().size(), 2u);
            }
            WriteFileAtomically(Path("t.csv"), "next", {.unnamedTemporary = unnamed});
            EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});
            EXPECT_EQ(ReadBytes(Path("t.csv")), "next");
        }
    }
}

TEST_F(TemporaryTest, TemporaryOfARunningWriteIsLeftAlone)
{
    AtomicFile first(Path("t.csv"), {.unnamedTemporary = false});
    first.Write("first");
    WriteFileAtomically(Path("t.csv"), "second", {.unnamedTemporary = false});
    EXPECT_EQ(Entries().size(), 2u);  // the first write's temporary is still there
    first.Commit();
    EXPECT_EQ(ReadBytes(Path("t.csv")), "first");
    EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});

    // A file of that name that is no stale temporary of ours stays.
    const fs::path planted = Path(TemporarySlotName("u.csv", 0));
    ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
    WriteFileAtomically(Path("u.csv"), "u", {.unnamedTemporary = false});
    EXPECT_EQ(fs::symlink_status(planted).type(), fs::file_type::fifo);
    EXPECT_EQ(ReadBytes(Path("u.csv")), "u");
}

}  // namespace
}  // namespace fsi
