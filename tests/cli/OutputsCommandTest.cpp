// fsi-study's outputs as a hostile user aims them: at devices, FIFOs and
// links, several at one file, at a full disk; and its inputs when they cannot
// be read. Every node is made by the test in its own folder.

#include "cli/BatchCommand.h"
#include "cli/GeoCommands.h"
#include "cli/StudyCommand.h"
#include "common/Error.h"
#include "common/InputFile.h"
#include "study/CsvReader.h"

#include "FullStreamBuffer.h"
#include "MountNamespace.h"
#include "RedirectedDescriptor.h"
#include "TempFolder.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fsi::test {
namespace {

namespace fs = std::filesystem;

// Adds device, FIFO and socket makers to the TempFolder fixture. A socket bound here is closed in
// TearDown before the folder's own teardown runs.
class OutputsCommand : public TempFolder {
protected:
    // A private character device: (1, 3) takes everything, (1, 7) is full.
    bool MakeDevice(const fs::path& p, unsigned minor)
    {
        // mknod needs privilege; a false result lets each caller skip its device case.
        return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }
    // Opening a FIFO for reading blocks until a writer opens it, so the reading runs on its own
    // thread. got is appended to until the writer closes, so the caller must keep got alive and
    // join before reading it.
    std::thread FifoReader(const fs::path& p, std::string& got)
    {
        return std::thread([p, &got] {
            const int fd = ::open(p.c_str(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<size_t>(n));
            ::close(fd);
        });
    }
    void MakeSocket(const fs::path& p)
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than sun_path holds, and the zero-initialised address keeps
        // the path terminated.
        p.string().copy(address.sun_path, sizeof address.sun_path - 1);
        // An ASSERT in a void helper leaves only this helper, so the calling test carries on.
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override
    {
        // socket_ stays -1 unless MakeSocket ran.
        if (socket_ >= 0) ::close(socket_);
        TempFolder::TearDown();
    }
    int socket_ = -1;
};

TEST_F(OutputsCommand, FifoDeviceAndStandardOutputLinkGetTheDataAndStay)
{
    // A reference run whose table and ranges output are compared byte for byte with what the pipe
    // and the standard-output link receive.
    const Result alone = Study({"--table", "-", "--ranges", Path("r.csv").string()});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::string ranges = ReadBytes(Path("r.csv"));

    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    // The link resolves to whatever descriptor 1 is when the study opens it, here the pipe
    // installed by RedirectedDescriptor.
    fs::create_symlink("/proc/self/fd/1", Path("stdout"));
    const bool device = MakeDevice(Path("null"), 3);
    std::vector<std::string> args = {"--table", Path("pipe").string(), "--ranges", Path("stdout").string()};
    if (device) args.insert(args.end(), {"--levels", Path("null").string()});

    std::string fromPipe;
    // The reader must be running before the study opens the FIFO for writing, or that open would
    // block for ever.
    std::thread reader = FifoReader(Path("pipe"), fromPipe);
    int captured[2];
    ASSERT_EQ(::pipe(captured), 0);
    Result r;
    {
        // Standard output goes to the pipe only within this scope and is restored when
        // stdoutToPipe is destroyed.
        RedirectedDescriptor stdoutToPipe(STDOUT_FILENO, captured[1]);
        r = Study(args);
    }
    ::close(captured[1]);
    reader.join();
    // A single read takes what the study left in the pipe, up to 64 KiB. The write end was closed
    // first, so the read cannot wait on it.
    std::string fromStdout(1 << 16, '\0');
    fromStdout.resize(static_cast<size_t>(::read(captured[0], fromStdout.data(), fromStdout.size())));
    ::close(captured[0]);

    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fromPipe, alone.out);
    EXPECT_EQ(fromStdout, ranges);
    // Each output must remain the node it was, not be replaced by a regular file.
    EXPECT_EQ(fs::symlink_status(Path("pipe")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::read_symlink(Path("stdout")), "/proc/self/fd/1");
    if (device) {
        EXPECT_TRUE(fs::is_character_file(Path("null")));
    } else {
        // Mimics gtest's skip line for the device part only, since the FIFO and link checks above
        // still ran.
        std::cout << "[ SKIPPED  ] the device case: mknod needs root\n";
    }
}

TEST_F(OutputsCommand, FailingLastOutputLeavesTheOthersAsTheyWere)
{
    // Minor 7 is the full device, where every write fails with "No space left on device".
    const bool device = MakeDevice(Path("full"), 7);
    if (!device) GTEST_SKIP() << "mknod needs root: a full device of the test's own cannot be made";
    WriteBytes(Path("s.ini"), "[Interference]\nFrequency=160\n");
    WriteBytes(Path("ok.csv"), "old table");
    const std::string full = Path("full").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
    } const cases[] = {
        {"settings and table, then a full device",
         {"--set", "Frequency=450", "--save-settings", Path("s.ini").string(), "--table", Path("ok.csv").string(),
          "--levels", full}},
        {"standard output, then a full device", {"--ranges", "-", "--table", full}},
        {"a new file, then a full device", {"--levels", Path("new.csv").string(), "--table", full}},
    };
    // In each case the device is the last output, so every earlier output has been prepared when
    // the write fails. Afterwards s.ini and ok.csv must hold their old bytes, new.csv must not
    // exist, and nothing must reach standard output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Study(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Unable to write to " + full + ": No space left on device.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadBytes(Path("s.ini")), "[Interference]\nFrequency=160\n");
        EXPECT_EQ(ReadBytes(Path("ok.csv")), "old table");
        EXPECT_EQ(Entries(), (std::vector<std::string>{"full", "ok.csv", "s.ini"}));
    }
}

// The case as it was met: the third output's folder on a full disk.
TEST_F(OutputsCommand, FullDiskForTheLastOutputChangesNoFile)
{
    // Reproduces the previous test on a real file system instead of a device.
    const fs::path disk = Path("full");
    fs::create_directory(disk);
    // The tmpfs is mounted in a mount namespace of the test's own. A non-empty return from
    // EnterOwnMountNamespace, or a failed mount, skips the test.
    if (!EnterOwnMountNamespace().empty() || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // Fills the 4 KiB tmpfs, so the write of l.csv finds no space.
    WriteBytes(disk / "filler", std::string(4096, 'f'));  // leaves nothing free
    WriteBytes(Path("s.ini"), "[Interference]\nFrequency=160\n");
    const Result r = Study({"--set", "Frequency=450", "--save-settings", Path("s.ini").string(), "--table",
                            Path("ok.csv").string(), "--levels", (disk / "l.csv").string()});
    // Checked before unmounting, because the unmount would hide anything written to the tmpfs.
    const bool leftOnDisk = fs::exists(disk / "l.csv");
    ::umount(disk.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Unable to write to " + (disk / "l.csv").string() + ": No space left on device.\n");
    EXPECT_FALSE(leftOnDisk);
    EXPECT_EQ(ReadBytes(Path("s.ini")), "[Interference]\nFrequency=160\n");
    // ok.csv did not exist before, and the earlier table must not have been left behind.
    EXPECT_FALSE(fs::exists(Path("ok.csv")));
}

TEST_F(OutputsCommand, OutputsThatCannotBeOrNameOneFileAreRefusedBeforeTheStudy)
{
    fs::create_directory(Path("folder"));
    MakeSocket(Path("sock"));
    WriteBytes(Path("x.csv"), "old");
    fs::create_symlink(Path("x.csv"), Path("link.ini"));
    const std::string x = Path("x.csv").string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } const cases[] = {
        {{"--table", x, "--levels", x}, "--levels and --table name the same file (" + x + ")"},
        {{"--table", x, "--ranges", (Path("folder") / ".." / "x.csv").string()},
         "--ranges and --table name the same file"},
        {{"--levels", "-", "--ranges", "-"}, "--ranges and --levels name the same file (standard output)"},
        {{"--save-settings", Path("link.ini").string(), "--table", x}, "--table and --save-settings name the same"},
        {{"--table", Path("folder").string()}, "Unable to write to " + Path("folder").string() + ": Is a directory"},
        {{"--ranges", Path("sock").string()},
         "Unable to write to " + Path("sock").string() + ": it is a socket, which takes no file"},
    };
    // The cases cover the same file named twice, the same file reached through folder/.., standard
    // output named twice, a link to another output, a folder, and a socket. Each must be refused
    // before any study.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        // A study that would fail shows that none ran: its message is not the one given.
        args.insert(args.end(), {"--set", "Power wanted=0"});
        const Result r = Study(args);
        EXPECT_EQ(r.status, 1);
        // A starts-with test, so the message may go on after the expected prefix.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(ReadBytes(Path("x.csv")), "old");
    }
    // No file was added and the link still stands, so no case wrote through it.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"folder", "link.ini", "sock", "x.csv"}));
}

TEST_F(OutputsCommand, SettingsToStandardOutputAndTheirLimit)
{
    const fs::path here = fs::current_path();
    // Working in the test folder means a file literally named "-" would show up in Entries. The
    // old directory is restored before any ASSERT, so a failure cannot leave the process
    // elsewhere.
    fs::current_path(folder_);
    const Result r = Study({"--set", "Frequency=450", "--save-settings", "-"});
    fs::current_path(here);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[Interference]\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nFrequency=450\n"), std::string::npos);
    EXPECT_TRUE(Entries().empty());  // no file named "-"

    // A save that the next start could not read is refused; the file stays.
    const std::string big = "[Interference]\n;" + std::string((16u << 20) - 40, 'c') + "\n";
    // The file is 16 MiB minus 40 bytes of comment, plus its heading line, and the study reports
    // that saving it would pass the 16 MiB limit. The expected message states that the file stays
    // unchanged.
    WriteBytes(Path("big.ini"), big);
    const Result refused = Study({"--settings", Path("big.ini").string(), "--save-settings", Path("big.ini").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Unable to write to " + Path("big.ini").string() +
                               ": the settings would be larger than 16 MiB, more than a settings file may hold; the "
                               "file is kept as it was.\n");
    EXPECT_EQ(ReadBytes(Path("big.ini")), big);
}

TEST_F(OutputsCommand, MessagesNameTheEntryAndShowNamesSafely)
{
    struct Case {
        const char* set;
        const char* caption;
    } const cases[] = {
        {"Distance=0", "Distance wanted-interferer (km): "}, {"Distance=1e-300", "Distance wanted-interferer (km): "},
        {"E median=1e308", "E comfort (S9) (dBµV/m): "},     {"E minimum=1e308", "E min (12 dB SINAD) (dBµV/m): "},
        {"Other PR=1e308", "Protection Ratio other (dB): "},
    };
    // Each entry is out of range, and the message must begin with that entry's caption and unit.
    for (const Case& c : cases) {
        const Result r = Study(
            {"--set", "Protection Ratio=3", "--set", c.set, "--picture", Path("p.png").string(), "--size", "200x150"});
        EXPECT_EQ(r.status, 1) << c.set;
        EXPECT_EQ(r.err.rfind(c.caption, 0), 0u) << r.err;
    }
    // A name with escape sequences and a bell reaches no terminal as such.
    const std::string hostile = Path("\x1b]0;owned\x07\n").string();
    // The folder with escape, bell and newline characters does not exist, so the write fails. The
    // message must show those characters as \x1b, \x07 and \n text.
    const Result r = Study({"--table", (fs::path(hostile) / "t.csv").string()});
    EXPECT_EQ(r.err,
              "Unable to write to " + Path("").string() + "\\x1b]0;owned\\x07\\n/t.csv: No such file or directory.\n");
    EXPECT_TRUE(Entries().empty());

    std::ostringstream out, err;
    // A control sequence in a locator appears escaped in the message in the same way.
    EXPECT_EQ(RunGeoCommand({"locator", "JO\x1b[2JX", "JO20SN"}, out, err), 1);
    EXPECT_EQ(err.str(), "WW locator 'JO\\x1b[2JX' is not six characters long.\n");
}

TEST_F(OutputsCommand, BatchHelpToAFullStandardOutputFails)
{
    // The help text is written to this stream, and writing it must fail, giving status 1 and the
    // expected message.
    fsi::test::FullStreamBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(RunBatchCommand({"batch", "--help"}, out, err), 1);
    EXPECT_EQ(err.str(), "Unable to write to standard output.\n");
}

TEST_F(OutputsCommand, BatchReadErrorsStopWithoutOut)
{
    WriteBytes(Path("in.csv"), "Link,Frequency\na,160\n");
    fs::create_directory(Path("folder"));
    // Descriptors used as standard input: a folder, and a file opened write-only. Reading either
    // fails in its own way.
    const int folder = ::open(Path("folder").c_str(), O_RDONLY | O_DIRECTORY);
    const int writeOnly = ::open(Path("in.csv").c_str(), O_WRONLY);
    struct Case {
        const char* in;
        int stdinFd;
        std::string err;
    } const cases[] = {
        {"/proc/self/mem", -1, "Unable to read /proc/self/mem: Input/output error.\n"},
        {"-", folder, "Unable to read standard input: Is a directory.\n"},
        {"-", writeOnly, "Unable to read standard input: Bad file descriptor.\n"},
        {"folder", -1, "Unable to read " + Path("folder").string() + ": Is a directory.\n"},
    };
    // Each case is a read that fails at once: /proc/self/mem at offset 0, a folder, or a
    // write-only descriptor. Each must give its own message and create no out.csv.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // "folder" stands for the test's folder path, which is only known at run time.
        const std::string in = std::string(c.in) == "folder" ? Path("folder").string() : c.in;
        Result r;
        // Standard input is redirected only for cases that give a descriptor, and only for the
        // length of the batch.
        if (c.stdinFd >= 0) {
            RedirectedDescriptor input(STDIN_FILENO, c.stdinFd);
            r = Batch({"batch", "--pass", "Link", in, "--out", Path("out.csv").string()});
        } else {
            r = Batch({"batch", "--pass", "Link", in, "--out", Path("out.csv").string()});
        }
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(Path("out.csv")));
    }
    ::close(folder);
    ::close(writeOnly);

    // OUT is looked at before IN is read: a folder there is said first.
    const Result r = Batch({"batch", "--pass", "Link", "/proc/self/mem", "--out", Path("folder").string()});
    // The folder given as OUT is reported rather than the unreadable /proc/self/mem, because OUT
    // is checked first.
    EXPECT_EQ(r.err, "Unable to write to " + Path("folder").string() + ": Is a directory.\n");
}

// Fails the reads after the first one, as a disk that breaks part-way.
class FailAfterFirst final : public ReadFaults {
public:
    // Post-increment means the first read sees 0 and succeeds, and every later read fails.
    bool Fails() override { return reads_++ > 0; }

private:
    int reads_ = 0;
};

TEST_F(OutputsCommand, ReadErrorAfterSomeRowsIsNoEndOfFile)
{
    std::string text = "Link,Frequency\n";
    // A large input, so the failure comes part-way through the rows rather than at the start.
    for (int i = 0; i < 20000; ++i) text += "row" + std::to_string(i) + ",160\n";
    WriteBytes(Path("in.csv"), text);
    FailAfterFirst fail;
    InputFile input(Path("in.csv").string(), &fail);
    std::ostringstream out;
    // The read error must surface as an Error naming the file, not end the batch as if the file
    // had ended.
    try {
        RunBatch(input.Stream(), out, FormState{}, PassColumns{{"Link"}});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to read " + Path("in.csv").string() + ": Input/output error");
    }
}

TEST_F(OutputsCommand, HugeRowIsRefusedWithoutReadingItWhole)
{
    int ends[2];
    // A socket pair serves as standard input, and the writer thread tries to push a single row of
    // up to 200 MB.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::size_t sent = 0;
    std::thread writer([&] {
        const std::string heading = "Link,Frequency\na,";
        // MSG_NOSIGNAL makes a send after the reader's shutdown return an error instead of raising
        // SIGPIPE.
        sent += static_cast<std::size_t>(::send(ends[1], heading.data(), heading.size(), MSG_NOSIGNAL));
        const std::string block(1 << 16, 'x');
        while (sent < (200u << 20)) {  // a 200 MB row, if the reader took it all
            const ssize_t n = ::send(ends[1], block.data(), block.size(), MSG_NOSIGNAL);
            // Stops once the reader side is shut down or the send fails.
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(ends[1]);
    });
    Result r;
    {
        RedirectedDescriptor input(STDIN_FILENO, ends[0]);
        r = Batch({"batch", "--pass", "Link", "-", "--out", Path("out.csv").string()});
    }
    ::shutdown(ends[0], SHUT_RDWR);
    // The shutdown above ends any send the writer was blocked in, so this join returns.
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Line 2: a row longer than 1048576 bytes (1 MiB)", 0), 0u) << r.err;
    // Fewer than 16 MiB sent shows that the batch stopped after the 1 MiB limit instead of taking
    // the whole row.
    EXPECT_LT(sent, std::size_t{16} << 20);
    EXPECT_FALSE(fs::exists(Path("out.csv")));
}

TEST_F(OutputsCommand, BatchHeadingsNeverRepeatANameAndReadBackTheSame)
{
    // Input headings that match a column the output adds are refused, also in another case, as
    // "SEPARATION (TROPO)" shows. The message quotes the name as written, spaces included.
    struct Refused {
        std::string heading;
        std::string err;
    } const refused[] = {
        {"Link,Error", "Line 1: column 2 is named \"Error\", as a column the output adds; rename it.\n"},
        {"Link, usable ", "Line 1: column 2 is named \" usable \", as a column the output adds; rename it.\n"},
        {"SEPARATION (TROPO),Frequency", "Line 1: column 1 is named \"SEPARATION (TROPO)\""},
    };
    for (const Refused& c : refused) {
        WriteBytes(Path("in.csv"), c.heading + "\nx,1\n");
        const Result r = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("out.csv").string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_FALSE(fs::exists(Path("out.csv")));
    }

    // A first heading starting with U+FEFF, after the byte order mark.
    WriteBytes(Path("in.csv"), "\xEF\xBB\xBF\xEF\xBB\xBFLink,Frequency\nnorth,160\n");
    // The file holds a byte order mark followed by U+FEFF. Only the first is dropped, so the
    // heading keeps the character and the output quotes it; reading the output back returns the
    // same name.
    const Result r = Batch({"batch", "--pass-all", Path("in.csv").string(), "--out", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("\"\xEF\xBB\xBFLink\",Frequency,", 0), 0u) << r.out;
    std::istringstream back(r.out);
    CsvReader reader(back);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Field(0), "\xEF\xBB\xBFLink");
    EXPECT_EQ(reader.Field(1), "Frequency");
}

TEST_F(OutputsCommand, BatchOutToFifoAndDevice)
{
    WriteBytes(Path("in.csv"), "Link,Frequency\nnorth,160\n");
    const Result toStdout = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", "-"});
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    std::string got;
    std::thread reader = FifoReader(Path("pipe"), got);
    const Result r = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("pipe").string()});
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(got, toStdout.out);
    EXPECT_EQ(fs::symlink_status(Path("pipe")).type(), fs::file_type::fifo);
    if (MakeDevice(Path("null"), 3)) {
        EXPECT_EQ(Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("null").string()}).status,
                  0);
        EXPECT_TRUE(fs::is_character_file(Path("null")));
    }
    // Only in.csv, the pipe and the null device, if made, remain: out.csv was never created as a
    // file.
    EXPECT_EQ(Entries().size(), fs::exists(Path("null")) ? 3u : 2u);
}

// The real program under a memory limit: whatever allocation fails, it ends
// with a message and status 1, never an abort, and leaves no file.
TEST_F(OutputsCommand, LackOfMemoryEndsWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the test is skipped, because the address-space limit set below cannot
    // be used there.
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: a memory limit cannot be set under it";
#endif
    const std::vector<std::string> args = {
        "fsi-study", "--picture", Path("p.jpg").string(), "--report", Path("r.pdf").string(), "--size", "16000x16000"};
    // Several limits, so allocation failures occur at different points. A run that finds enough
    // memory may end with status 0.
    for (const rlim_t megabytes : {300, 900, 1300, 1600}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        int errPipe[2];
        ASSERT_EQ(::pipe(errPipe), 0);
        // The limit is set in a forked child that then runs the real program, so only that process
        // is limited.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The limit is in bytes, so 300 MB becomes 300 << 20 = 314572800.
            const rlimit limit{megabytes << 20, megabytes << 20};
            ::setrlimit(RLIMIT_AS, &limit);
            ::dup2(errPipe[1], STDERR_FILENO);
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(FSI_STUDY_PATH, argv.data());
            ::_exit(127);
        }
        ::close(errPipe[1]);
        // If execv fails, the child ends at once with status 127, which then fails the status
        // check.
        std::string err;
        char buffer[4096];
        // Reads until end of file, which comes once the child exits, because the parent closed its
        // own write end above.
        for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<size_t>(n));
        ::close(errPipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A signal such as an abort fails the test and shows what the program wrote to standard
        // error.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << err;
        // Status 0 means this limit was enough, so there is nothing to check for this size.
        if (WEXITSTATUS(status) == 0) continue;  // enough memory after all
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_FALSE(err.empty());
        EXPECT_TRUE(Entries().empty());
    }
}

}  // namespace
}  // namespace fsi::test
