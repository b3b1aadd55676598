/*
 * Tests how InputFile reports failures. Errors while opening come from the constructor, and read
 * errors come out of the stream buffer as an Error rather than as a quiet end of file. ReadThrough
 * drains the buffer and OpenError wraps construction around it, so each result shows both where
 * and why reading stopped. FailAfter injects read failures through the ReadFaults hook.
 */
#include "common/Error.h"
#include "common/InputFile.h"
#include "RedirectedDescriptor.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Everything the buffer gives, or the message of the error that stopped it.
std::string ReadThrough(InputFile& file)
{
    std::string text;
    std::streambuf& in = *file.Stream().rdbuf();
    try {
        // sgetc peeks at the current character and snextc advances and then peeks, so an Error
        // thrown while the buffer refills leaves the loop with text holding only what came before.
        for (int c = in.sgetc(); c != std::char_traits<char>::eof(); c = in.snextc()) text += static_cast<char>(c);
    } catch (const Error& e) {
        return "error after " + std::to_string(text.size()) + " bytes: " + e.what();
    }
    return text;
}

// An error from the constructor returns the bare message with no byte count; only failures that
// happen while reading carry the prefix added by ReadThrough.
std::string OpenError(const std::string& path)
{
    try {
        InputFile file(path);
        return ReadThrough(file);
    } catch (const Error& e) {
        return e.what();
    }
}

// Fails every read after the first `good` ones.
class FailAfter final : public ReadFaults {
public:
    explicit FailAfter(int good) : good_(good) {}
    // The decrement happens after the test, so with good 2 the calls see 2, 1 and 0: the first two
    // reads pass and every later one fails.
    bool Fails() override { return good_-- <= 0; }

private:
    int good_;
};

using InputFileTest = test::TempFolder;

TEST_F(InputFileTest, ReadErrorsAreErrorsNotTheEnd)
{
    WriteBytes(Path("in.csv"), std::string(200000, 'r'));
    fs::create_directory(Path("folder"));
    struct Case {
        std::string path;
        std::string result;
    } const cases[] = {
        {Path("in.csv").string(), std::string(200000, 'r')},
        {Path("missing.csv").string(),
         "Unable to read " + Path("missing.csv").string() + ": No such file or directory"},
        {Path("folder").string(), "Unable to read " + Path("folder").string() + ": Is a directory"},
        // The kernel's own read error: no file there at offset 0.
        {"/proc/self/mem", "error after 0 bytes: Unable to read /proc/self/mem: Input/output error"},
    };
    for (const Case& c : cases) EXPECT_EQ(OpenError(c.path), c.result) << c.path;

    FailAfter fail(2);
    InputFile file(Path("in.csv").string(), &fail);
    // Two good reads delivered 131072 bytes before the third failed, so the file is read in blocks
    // of 65536 bytes.
    EXPECT_EQ(ReadThrough(file),
              "error after 131072 bytes: Unable to read " + Path("in.csv").string() + ": Input/output error");
}

TEST_F(InputFileTest, StandardInputThatCannotBeReadSaysWhy)
{
    fs::create_directory(Path("folder"));
    WriteBytes(Path("w"), "");
    const int folder = ::open(Path("folder").c_str(), O_RDONLY | O_DIRECTORY);
    const int writeOnly = ::open(Path("w").c_str(), O_WRONLY);
    {
        test::RedirectedDescriptor redirect(STDIN_FILENO, folder);
        EXPECT_EQ(OpenError("-"), "Unable to read standard input: Is a directory");
    }
    {
        test::RedirectedDescriptor redirect(STDIN_FILENO, writeOnly);
        // A write-only descriptor is accepted as standard input at open time and fails only at the
        // first read, with EBADF.
        EXPECT_EQ(OpenError("-"), "error after 0 bytes: Unable to read standard input: Bad file descriptor");
    }
    ::close(folder);
    ::close(writeOnly);
}

}  // namespace
}  // namespace fsi
