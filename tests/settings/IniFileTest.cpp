/*
 * Specifies IniFile through its tests. Reading follows profile-style lookup rules, turns bytes
 * that aren't UTF-8 into Latin-1 characters, cuts values at 2047 characters and parses integers.
 * Writing edits the text in place, so untouched bytes stay as they were. In-memory cases build an
 * IniFile from text and check ReadString, ReadInteger, WriteString and Text. File cases use a
 * temporary folder to check that a write replaces the old file whole, keeps its mode, goes through
 * links, and on failure leaves the old bytes and no extra file. Loading refuses non-regular and
 * oversized files before reading them.
 */
#include "settings/IniFile.h"

#include "common/Error.h"
#include "ReadOnlyFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <fstream>
#include <csignal>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fsi {
namespace {

using test::TempFolder;

// ---- Reading ---------------------------------------------------------------

struct ReadCase {
    // The whole text the IniFile is built from, not a path.
    const char* file;
    const char* section;
    const char* key;
    // nullopt means the key must not be found; an empty string means it is present with no value.
    std::optional<std::string> value;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValueByTheProfileRules)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniFile(c.file).ReadString(c.section, c.key), c.value) << c.file;
}

// Matching ignores case and surrounding blanks on both sides of the lookup, so " s " finds "[S]"
// and "key " finds "\tKey\t". A line without '=' is not a key, and keys above the first header
// belong to no section. The first matching line wins, even when the section appears again further
// down.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        // names: letter case and blanks around them do not matter
        ReadCase{"[S]\nKey=v\n", "S", "Key", "v"}, ReadCase{"[ s ]\n  KEY  =v\n", "S", "key", "v"},
        ReadCase{"[S]\n\tKey\t=v\n", " s ", "key ", "v"}, ReadCase{"[S]\nmicrovolt=1\n", "S", "microvolt ", "1"},
        ReadCase{"[S]\nmicrovolt =1\n", "S", "MICROVOLT", "1"},
        // values: blanks around dropped, one pair of enclosing quotes removed
        ReadCase{"[S]\nKey=  a b  \n", "S", "Key", "a b"},
        ReadCase{"[S]\nKey=\t\"  a b  \"\t\n", "S", "Key", "  a b  "}, ReadCase{"[S]\nKey='a'\n", "S", "Key", "a"},
        ReadCase{"[S]\nKey=\"'a'\"\n", "S", "Key", "'a'"}, ReadCase{"[S]\nKey=\"a'\n", "S", "Key", "\"a'"},
        ReadCase{"[S]\nKey=\"\n", "S", "Key", "\""}, ReadCase{"[S]\nKey=\"\"\n", "S", "Key", ""},
        ReadCase{"[S]\nKey=a=b\n", "S", "Key", "a=b"},
        // present but empty is the empty text; missing is no value at all
        ReadCase{"[S]\nKey=\n", "S", "Key", ""}, ReadCase{"[S]\nKey\n", "S", "Key", std::nullopt},
        ReadCase{"[S]\nOther=1\n", "S", "Key", std::nullopt}, ReadCase{"[T]\nKey=1\n", "S", "Key", std::nullopt},
        ReadCase{"Key=1\n[S]\n", "S", "Key", std::nullopt}, ReadCase{"", "S", "Key", std::nullopt},
        // a key belongs to the section above it; the first match counts
        ReadCase{"[S]\nKey=1\n[T]\nKey=2\n", "T", "Key", "2"},
        ReadCase{"[S]\nKey=1\nkey=2\n[s]\nKey=3\n", "S", "Key", "1"},
        // header details: text after "]" is ignored, "[" without "]" is no header
        ReadCase{"[S] ; note\nKey=1\n", "S", "Key", "1"}, ReadCase{"[S]\n[T\nKey=1\n", "S", "Key", "1"},
        // line ends: LF, CRLF, lone CR, none at the end; a UTF-8 byte order mark
        ReadCase{"[S]\r\nKey=v\r\n", "S", "Key", "v"}, ReadCase{"[S]\rKey=v\rNext=w", "S", "Next", "w"},
        ReadCase{"[S]\nKey=v", "S", "Key", "v"}, ReadCase{"\xEF\xBB\xBF[S]\r\nKey=v\r\n", "S", "Key", "v"}));

// bytes is what the file holds after "Key="; utf8 is what ReadString must return.
struct EncodingCase {
    const char* bytes;
    const char* utf8;
};

class IniEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncoding, BytesThatAreNoUtf8AreLatin1)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(IniFile(std::string("[S]\r\nKey=") + c.bytes + "\r\n").ReadString("S", "Key"), c.utf8);
}

// Valid UTF-8 sequences pass unchanged. Each byte of a sequence that isn't valid UTF-8, whether
// overlong, surrogate or cut short, is taken as one Latin-1 character and returned in its two-byte
// UTF-8 form, and both kinds may mix in one value.
INSTANTIATE_TEST_SUITE_P(Cases, IniEncoding,
                         ::testing::Values(EncodingCase{"Caf\xE9", "Caf\xC3\xA9"},  // "Café" from a Windows file
                                           EncodingCase{"\xB5V \xB0", "\xC2\xB5V \xC2\xB0"},  // "µV °"
                                           EncodingCase{"Caf\xC3\xA9", "Caf\xC3\xA9"},        // already UTF-8
                                           EncodingCase{"\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},  // both in one value
                                           EncodingCase{"\xE2\x82\xAC\xF0\x9F\x93\xA1", "\xE2\x82\xAC\xF0\x9F\x93\xA1"},
                                           EncodingCase{"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // overlong form
                                           EncodingCase{"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // surrogate
                                           EncodingCase{"\xE2\x82", "\xC3\xA2\xC2\x82"}));            // cut sequence

TEST(IniValueLength, AtMost2047CharactersAreTaken)
{
    // The limit counts characters, not bytes. A and B come back as 2047 'x'. C shows the limit
    // applies after the quotes are removed. D keeps 2047 two-byte characters (4094 bytes). E's
    // 2100 single bytes come back as 2047 converted characters.
    const std::string e = "\xC3\xA9";  // "é", two bytes, one character
    std::string longWide;
    for (int i = 0; i < 2100; ++i) longWide += e;
    std::string cutWide;
    for (int i = 0; i < 2047; ++i) cutWide += e;
    const std::string exact(2047, 'x');
    const IniFile file("[S]\nA=" + std::string(3000, 'x') + "\nB=" + exact + "\nC=\"" + exact + "\"\nD=" + longWide +
                       "\nE=" + std::string(2100, '\xE9') + "\n");
    EXPECT_EQ(file.ReadString("S", "A"), exact);
    EXPECT_EQ(file.ReadString("S", "B"), exact);
    EXPECT_EQ(file.ReadString("S", "C"), exact);
    EXPECT_EQ(file.ReadString("S", "D"), cutWide);
    EXPECT_EQ(file.ReadString("S", "E"), cutWide);  // Latin-1 "é" counts as one character too
}

// nullopt marks text that ParseProfileInt must reject.
struct IntCase {
    const char* text;
    std::optional<int> value;
};

class ProfileInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ProfileInt, ReadsDecimalAndHexadecimalOnly)
{
    EXPECT_EQ(ParseProfileInt(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

// Decimal text takes an optional sign and surrounding blanks and must fit in int, so one past
// INT_MAX or INT_MIN is rejected rather than wrapped. Hex text takes 0x, 0X or $ with no sign and
// at most 32 bits, read as a bit pattern, so $FFFFFFFF gives -1. Any leftover character, such as a
// fraction, exponent or inner blank, rejects the whole text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileInt,
    ::testing::Values(IntCase{"722", 722}, IntCase{"-1", -1}, IntCase{"+5", 5}, IntCase{"007", 7}, IntCase{" 12 ", 12},
                      IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                      IntCase{"2147483648", std::nullopt}, IntCase{"-2147483649", std::nullopt},
                      IntCase{"99999999999999999999999", std::nullopt}, IntCase{"0x400", 1024}, IntCase{"0X400", 1024},
                      IntCase{"$400", 1024}, IntCase{"$ff", 255}, IntCase{"$FFFFFFFF", -1},
                      IntCase{"0x100000000", std::nullopt}, IntCase{"-0x10", std::nullopt},
                      IntCase{"+$10", std::nullopt}, IntCase{"0x", std::nullopt}, IntCase{"$", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"-", std::nullopt}, IntCase{"abc", std::nullopt},
                      IntCase{"12abc", std::nullopt}, IntCase{"1.5", std::nullopt}, IntCase{"1e3", std::nullopt},
                      IntCase{"- 5", std::nullopt}, IntCase{"--5", std::nullopt}, IntCase{"x10", std::nullopt}));

TEST(IniReadInteger, UnreadableOrMissingGivesTheFallback)
{
    // D shows that quotes come off before parsing, after which the blanks inside are allowed. B
    // and C fail to parse and fall back just as a missing key does.
    const IniFile file("[S]\nA=0x400\nB=word\nC=\nD=\" 7 \"\n");
    EXPECT_EQ(file.ReadInteger("S", "A", 1), 1024);
    EXPECT_EQ(file.ReadInteger("S", "B", 1), 1);
    EXPECT_EQ(file.ReadInteger("S", "C", 1), 1);
    EXPECT_EQ(file.ReadInteger("S", "D", 1), 7);
    EXPECT_EQ(file.ReadInteger("S", "Missing", -3), -3);
}

// ---- Writing ---------------------------------------------------------------

struct WriteCase {
    // name becomes the generated test's name through the last argument of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const char* before;
    const char* key;
    const char* value;
    const char* after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    IniFile file(c.before);
    // Every case writes to section Interference, so the cases vary only how that section and the
    // key are found and placed.
    file.WriteString("Interference", c.key, c.value);
    EXPECT_EQ(file.Text(), c.after);
}

// A replaced line keeps its key and the text up to '=' as written, loses the old value's trailing
// blanks, and swaps the blanks after '=' only when the value brings its own. A new key goes after
// the last non-blank line of the first matching section, with that line's ending, and a missing
// section is appended at the end. Each CR or LF in a value becomes one blank, so a value cannot
// start a new line.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"NewFile", "", "Width", "1024", "[Interference]\nWidth=1024\n"},
        WriteCase{"ReplaceKeepsTheLineAsWritten", "[S]\r\n[interference]\r\n  WIDTH = 800 \r\nTop=0\n", "Width", "1024",
                  "[S]\r\n[interference]\r\n  WIDTH = 1024\r\nTop=0\n"},
        WriteCase{"AValueWithItsOwnBlanksReplacesThoseOfTheLine", "[Interference]\nName =  x\n", "Name", "  y ",
                  "[Interference]\nName =  y \n"},
        WriteCase{"ReplaceWithEmpty", "[Interference]\nWidth=800\n", "Width", "", "[Interference]\nWidth=\n"},
        WriteCase{"AddAfterTheLastLineOfTheSection", "[Interference]\r\nTop=0\r\n\r\n[Other]\r\nA=1\r\n", "microvolt ",
                  "0", "[Interference]\r\nTop=0\r\nmicrovolt =0\r\n\r\n[Other]\r\nA=1\r\n"},
        WriteCase{"AddToAnEmptySection", "[Interference]\n[Other]\n", "Top", "0", "[Interference]\nTop=0\n[Other]\n"},
        WriteCase{"AddTakesTheEndOfTheLineBefore", "[Interference]\rA=1\n", "Top", "0", "[Interference]\rA=1\nTop=0\n"},
        WriteCase{"AddAtTheEndWithoutFinalLineEnd", "[Interference]\r\nA=1", "Top", "0",
                  "[Interference]\r\nA=1\r\nTop=0\r\n"},
        WriteCase{"NewSectionAtTheEnd", "; note\r\n[Other]\r\nA=1", "Top", "0",
                  "; note\r\n[Other]\r\nA=1\r\n[Interference]\r\nTop=0\r\n"},
        WriteCase{"OnlyTheFirstMatchingSectionAndKey", "[Interference]\nTop=1\ntop=2\n[INTERFERENCE]\nTop=3\n", "Top",
                  "9", "[Interference]\nTop=9\ntop=2\n[INTERFERENCE]\nTop=3\n"},
        WriteCase{"TheOrderMarkStays", "\xEF\xBB\xBF[Interference]\nTop=1\n", "Top", "2",
                  "\xEF\xBB\xBF[Interference]\nTop=2\n"},
        WriteCase{"LineBreaksInAValueCannotMakeNewKeys", "[Interference]\nTop=1\n", "Project name", "a\r\n[X]\nWidth=1",
                  "[Interference]\nTop=1\nProject name=a  [X] Width=1\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class IniWriteFile : public TempFolder {};

TEST_F(IniWriteFile, CreatesAMissingFileAndReplacesAnOldOne)
{
    const auto file = Path("a.ini");
    IniFile ini;
    ini.WriteString("S", "K", "1");
    ini.WriteFile(file);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=1\n");
    ini.WriteString("S", "K", "2");
    ini.WriteFile(file);
    EXPECT_EQ(ReadBytes(file), "[S]\nK=2\n");
    // Only a.ini remains, so replacing the file left nothing beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"a.ini"});
}

TEST_F(IniWriteFile, KeepsTheOldFilesPermissionsAndWritesThroughALink)
{
    const auto real = Path("real.ini");
    const auto link = Path("link.ini");
    WriteBytes(real, "[S]\nK=1\n");
    // The write must carry this mode over to the replaced file.
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    std::filesystem::create_symlink(real, link);

    // ReadFile gives an empty result for a missing or unreadable file; here the file exists, so
    // dereferencing it is valid.
    IniFile ini = *IniFile::ReadFile(link);
    ini.WriteString("S", "K", "2");
    ini.WriteFile(link);

    // The link itself must survive; only its target changes.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[S]\nK=2\n");
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

TEST_F(IniWriteFile, MissingOrUnreadableFileReadsAsNothing)
{
    EXPECT_FALSE(IniFile::ReadFile(Path("missing.ini")));
    // A folder also reads as nothing, without throwing.
    EXPECT_FALSE(IniFile::ReadFile(folder_));
}

// Failures: the message names the file, the old file keeps every byte and no
// half-written file is left in the folder.
class IniWriteFailure : public TempFolder {
protected:
    // `reasons`: the system's words that may end the message.
    void ExpectFailure(const std::filesystem::path& file, std::vector<std::string> reasons)
    {
        IniFile ini;
        // 4000 bytes of value push the text well past the 1000-byte size limit used below.
        ini.WriteString("S", "K", std::string(4000, 'x'));
        try {
            ini.WriteFile(file);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_TRUE(std::any_of(reasons.begin(), reasons.end(), [&](const std::string& r) {
                // The message must be exactly the path followed by any one of the given reasons.
                return message == "Unable to write to " + file.string() + ": " + r;
            })) << message;
        }
    }
};

TEST_F(IniWriteFailure, DiskFullMidWayLeavesTheOldFile)
{
    const auto file = Path("fsi.ini");
    WriteBytes(file, "[S]\r\nK=old\r\n");
    // A file size limit makes the write stop part-way, as a full disk does.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, crossing the size limit makes the write fail with an error instead of
    // killing the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 1000 bytes: the old file fits, but the new text of more than 4000 bytes does not.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectFailure(file, {"File too large"});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadBytes(file), "[S]\r\nK=old\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"fsi.ini"});
}

TEST_F(IniWriteFailure, AFolderInThePlaceOfTheFile)
{
    std::filesystem::create_directory(Path("fsi.ini"));
    ExpectFailure(Path("fsi.ini"), {"Is a directory"});
    // The folder standing in the file's place must be neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(Path("fsi.ini")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"fsi.ini"});
}

TEST_F(IniWriteFailure, MissingFolder)
{
    ExpectFailure(Path("no-such-folder") / "fsi.ini", {"No such file or directory"});
}

TEST_F(IniWriteFailure, ReadOnlyFolder)
{
    const auto file = Path("fsi.ini");
    WriteBytes(file, "old");
    // Failure() holds a text when the folder can't be made read-only; the test is then skipped
    // instead of failing.
    const test::ReadOnlyFolder readOnly(folder_);
    if (!readOnly.Failure().empty()) GTEST_SKIP() << "no read-only folder can be made here: " << readOnly.Failure();
    ExpectFailure(file, {"Read-only file system", "Permission denied"});
    EXPECT_EQ(ReadBytes(file), "old");
}

}  // namespace
}  // namespace fsi

namespace fsi {
namespace {

namespace fs = std::filesystem;

// Paths that are no settings file are refused at once, with the reason; a
// FIFO is never opened (opening it would wait for a writer).
class IniLoadRefusal : public test::TempFolder {};

TEST_F(IniLoadRefusal, NonRegularOrHugeFilesAreRefusedWithTheReason)
{
    // mkfifo must succeed, or the FIFO cases would test nothing.
    ASSERT_EQ(::mkfifo(Path("fifo.ini").c_str(), 0600), 0);
    fs::create_directory(Path("folder.ini"));
    {
        std::ofstream big(Path("big.ini"), std::ios::binary);
        big.seekp(static_cast<std::streamoff>(kIniMaxFileBytes));
        big.put('\n');  // one byte past the limit, sparse
    }
    // A link to the FIFO must be refused too, so the check applies to what the link leads to.
    fs::create_symlink(Path("fifo.ini"), Path("link-to-fifo.ini"));
    struct Case {
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {Path("fifo.ini"), ": it is not a regular file"},
        {Path("link-to-fifo.ini"), ": it is not a regular file"},
        {"/dev/zero", ": it is not a regular file"},
        {Path("folder.ini"), ": it is not a regular file"},
        {Path("big.ini"), ": it is larger than 16 MiB, too large for a settings file"},
        {Path("missing.ini"), ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            IniFile::Load(c.path);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // Every message is "Unable to read", the path and a reason. A missing file gets the
            // system's own error text; the others get a fixed reason.
            EXPECT_EQ(std::string(e.what()), "Unable to read " + c.path.string() + c.reason);
        }
        // The same paths must give ReadFile an empty result instead of an exception.
        EXPECT_FALSE(IniFile::ReadFile(c.path));
    }
}

TEST_F(IniLoadRefusal, FileJustAtTheLimitLoads)
{
    // The 8 bytes of "[S]\nK=1\n" plus kIniMaxFileBytes - 8 newlines make a file exactly at the
    // limit, which must load whole.
    const std::string text = "[S]\nK=1\n" + std::string(kIniMaxFileBytes - 8, '\n');
    WriteBytes(Path("full.ini"), text);
    const IniFile ini = IniFile::Load(Path("full.ini"));
    EXPECT_EQ(ini.ReadString("S", "K"), "1");
    EXPECT_EQ(ini.Text().size(), kIniMaxFileBytes);
}

// Long runs of blank lines between the lines that matter are skipped, not
// lost: the file reads and writes back byte for byte.
TEST(IniBlankRuns, BlankRunsKeepEveryByteAndTheKeysAround)
{
    // The text mixes a leading order mark with blanks, CRLF, LF and lone CR endings and blank-only
    // lines; Text must give it all back unchanged.
    const std::string text = "\xEF\xBB\xBF \t\r\n[S]\r\n\r\n  \r\n\t\nA=1\n\n\r\r\n[T]\r\n \r\nB=2 \t\n\n";
    IniFile ini(text);
    EXPECT_EQ(ini.Text(), text);
    EXPECT_EQ(ini.ReadString("S", "A"), "1");
    EXPECT_EQ(ini.ReadString("T", "B"), "2");
    // C goes right after A, the last non-blank line of S, and takes A's LF. B drops its trailing
    // blanks. U goes at the very end with CRLF endings, even though the lines before it end in LF.
    ini.WriteString("S", "C", "3");
    ini.WriteString("T", "B", "22");
    ini.WriteString("U", "D", "4");
    EXPECT_EQ(ini.Text(),
              "\xEF\xBB\xBF \t\r\n[S]\r\n\r\n  \r\n\t\nA=1\nC=3\n\n\r\r\n[T]\r\n \r\nB=22\n\n[U]\r\nD=4\r\n");
}

// A settings file behind a link stays behind it: the file the link leads to
// is replaced, in its own folder, by the same safe steps.
class IniWriteThroughLink : public test::TempFolder {};

TEST_F(IniWriteThroughLink, LinkStaysAndItsTargetIsReplacedInItsFolder)
{
    // Each link in turn is loaded, changed and written through. Afterwards the link must still
    // hold what was written into it, and the shared target must hold the new value.
    fs::create_directories(Path("real/sub"));
    WriteBytes(Path("real/sub/a.ini"), "[S]\nK=1\n");
    struct Case {
        const char* name;
        fs::path linkTarget;  // as written into the link
    };
    const Case cases[] = {
        {"absolute.ini", Path("real/sub/a.ini")},
        {"relative.ini", "real/sub/a.ini"},
        {"chain.ini", "absolute.ini"},
    };
    // relative.ini's target is relative to its own folder. chain.ini leads to absolute.ini, which
    // leads on to the real file, so that write must follow two links.
    fs::create_symlink(Path("real/sub/a.ini"), Path("absolute.ini"));
    fs::create_symlink("real/sub/a.ini", Path("relative.ini"));
    fs::create_symlink("absolute.ini", Path("chain.ini"));
    // The value grows with each case, so the writes read back as 2, 3 and 4.
    int value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = IniFile::Load(Path(c.name));
        ini.WriteString("S", "K", std::to_string(++value));
        ini.WriteFile(Path(c.name));
        EXPECT_TRUE(fs::is_symlink(Path(c.name)));
        EXPECT_EQ(fs::read_symlink(Path(c.name)), c.linkTarget);
        EXPECT_EQ(ReadBytes(Path("real/sub/a.ini")), "[S]\nK=" + std::to_string(value) + "\n");
    }
    // No other file may remain, either beside the links or in real/sub where the target was
    // replaced.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"absolute.ini", "chain.ini", "real", "relative.ini"}));
    std::vector<std::string> sub;
    for (const auto& entry : fs::directory_iterator(Path("real/sub"))) sub.push_back(entry.path().filename().string());
    EXPECT_EQ(sub, std::vector<std::string>{"a.ini"});
}

TEST_F(IniWriteThroughLink, DanglingLinkCreatesItsTargetAndLongNamesSave)
{
    fs::create_directory(Path("real"));
    // The link's target doesn't exist yet; the write must create it in real and keep the link in
    // place.
    fs::create_symlink("real/new.ini", Path("dangling.ini"));
    IniFile ini;
    ini.WriteString("S", "K", "1");
    ini.WriteFile(Path("dangling.ini"));
    EXPECT_EQ(ReadBytes(Path("real/new.ini")), "[S]\nK=1\n");
    EXPECT_TRUE(fs::is_symlink(Path("dangling.ini")));

    const std::string longName = std::string(246, 's') + ".ini";  // 250 characters
    // The 250-character name must work both for creating the file and for replacing it.
    ini.WriteFile(Path(longName));
    ini.WriteString("S", "K", "2");
    ini.WriteFile(Path(longName));
    EXPECT_EQ(ReadBytes(Path(longName)), "[S]\nK=2\n");
}

}  // namespace
}  // namespace fsi
