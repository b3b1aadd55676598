#include "common/AtomicFile.h"

#include "common/Error.h"
#include "TempFolder.h"

#include <gtest/gtest.h>


namespace fsi {
namespace {

namespace fs = std::filesystem;

using AtomicFileTest = test::TempFolder;

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOneKeepingItsMode)
{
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
    }  // dropped without Commit
    EXPECT_EQ(ReadBytes(Path("t.csv")), "old");
    EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});

    fs::create_directory(Path("dir"));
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
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("nodir/t.csv").string());
    }
}

}  // namespace
}  // namespace fsi
