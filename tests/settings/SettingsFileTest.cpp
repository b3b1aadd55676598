/*
 * Tests how the study settings are loaded from an INI file into a FormState and saved back.
 * kFirstStart lists every key in save order with its first-start value, and Values reads a form
 * through SettingValue by index into kSettingKeys, so whole forms can be compared against defaults
 * or against each other. The cases cover defaults for missing keys, which keys a first save
 * writes, the parsing rules for numbers and texts, and the load order. They also check that
 * foreign content and line ends survive a save, that a failed save leaves the old file in place,
 * and where the settings file is placed.
 */
#include "settings/SettingsFile.h"

#include "common/Error.h"
#include "settings/FormState.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace fsi {
namespace {

using test::TempFolder;

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// The further interferers' keys follow the others, empty at first start:
// "Interferer 2 name" ... "Interferer 10 Heff".
KeyValues WithFurtherInterferers(KeyValues keys)
{
    // Keys 2 to 10 with six columns each add 9 * 6 = 54 keys after the listed ones, all empty.
    for (int k = 2; k <= 10; ++k)
        for (const char* column : {"name", "position", "power", "Hant", "PR", "Heff"})
            keys.emplace_back("Interferer " + std::to_string(k) + " " + column, "");
    return keys;
}

// The keys in save order with their first-start values, as the window
// shows them on a first start.
const KeyValues kFirstStart = WithFurtherInterferers({
    {"Width", "1024"},
    {"Height", "722"},
    {"Left", "22"},
    {"Top", "0"},
    {"Project name", "UNTITLED"},
    {"Result path", "\\results"},
    {"Distance", "200"},
    {"E median", "18"},
    {"E minimum", "-2"},
    {"Minimum FS", "30"},
    {"dBm", "0"},
    {"dBmicrovolt", "0"},
    {"dBuV/m", "1"},
    {"microvolt ", "0"},
    {"Smeter", "0"},
    {"RX antenna gain", "2.15"},
    {"Keep old graphic", "0"},
    {"Wanted E tropo", "1"},
    {"Interferer E Steady", "1"},
    {"Interferer E Tropo", "1"},
    {"Wanted name", "WANTED"},
    {"Power wanted", "30"},
    {"Hant wanted", "40"},
    {"Interferer name", "INTERFERER"},
    {"Power interferer", "47"},
    {"Hant interferer", "100"},
    {"Frequency", "160"},
    {"Protection Ratio", "0"},
    {"PR mode", "2"},
    {"RX type", "0"},
    {"Longitude A", "50.8455"},
    {"Latitude A", "4.3509"},
    {"Longitude B", ""},
    {"Latitude B", ""},
    {"WW loc 1", "JO20EU"},
    {"WW loc 2", "JO20SN"},
    {"Other PR", "0"},
    {"Label", ""},
    {"Tropo time", "1"},
    {"Sea from", ""},
    {"Sea to", ""},
    {"Sea type", "0"},
    {"Service radius", ""},
    {"Mark ranges", "0"},
    {"Edition", "0"},
    {"Heff wanted", ""},
    {"Locations wanted", "50"},
    {"Heff interferer", ""},
    {"Locations interferer", "50"},
    {"Rx height", "10"},
    {"Rx area", "0"},
    {"R2", ""},
});

// A file in which every key differs from its first-start value.
const char* const kAllChanged =
    "[Interference]\nWidth=800\nHeight=600\nLeft=5\nTop=6\nProject name=P\nResult path=R\nDistance=1\n"
    "E median=2\nE minimum=3\nMinimum FS=4\ndBm=1\ndBmicrovolt=0\ndBuV/m=0\nmicrovolt =0\nSmeter=0\n"
    "RX antenna gain=5\nKeep old graphic=1\nWanted E tropo=0\nInterferer E Steady=0\nInterferer E Tropo=0\n"
    "Wanted name=W\nPower wanted=6\nHant wanted=7\nInterferer name=I\nPower interferer=8\nHant interferer=9\n"
    "Frequency=10\nProtection Ratio=3\nPR mode=0\nRX type=2\nLongitude A=11\nLatitude A=12\nLongitude B=13\n"
    "Latitude B=14\nWW loc 1=AA00AA\nWW loc 2=BB00BB\nOther PR=-12.5\nLabel=curve\nTropo time=10\nSea from=15\nSea "
    "to=16\nSea type=1\n"
    "Service radius=17\nMark ranges=1\nEdition=1\nHeff wanted=-18\nLocations wanted=90\nHeff interferer=250\n"
    "Locations interferer=10\nRx height=1.5\nRx area=3\nR2=25\n";

std::vector<std::string> Values(const FormState& form)
{
    std::vector<std::string> values;
    // SettingValue gives the text each key would be saved with, so this vector is the form as the
    // file would see it.
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i) values.push_back(SettingValue(form, static_cast<int>(i)));
    return values;
}

std::vector<std::string> FirstStartValues()
{
    std::vector<std::string> values;
    for (const auto& [key, value] : kFirstStart) values.push_back(value);
    return values;
}

FormState Loaded(const std::string& fileText)
{
    // Parses the text in memory with IniFile and applies it to a fresh form, without touching the
    // disk.
    FormState form;
    ApplySettings(IniFile(fileText), form);
    return form;
}

class SettingsFile : public TempFolder {};

TEST_F(SettingsFile, NoFileGivesEveryFirstStartValue)
{
    // Starting from other values shows that a missing key sets its default
    // rather than leaving the control as it was.
    FormState form = Loaded(kAllChanged);
    form.study.edtPR = "-12.5";
    form.study.edtLabel = "curve";
    ASSERT_NE(Values(form), FirstStartValues());

    // Unlike the command's --settings option, loading a missing file here throws nothing: it
    // resets each key to its first-start value.
    LoadSettings(Path("missing.ini"), form);

    EXPECT_EQ(Values(form), FirstStartValues());
    // With the flags at their defaults (only "dBuV/m" set to 1), the left scale resolves to
    // dBuV/m.
    EXPECT_EQ(form.study.leftScale, LeftScaleUnit::dBuVm);
    EXPECT_EQ(form.study.rdgPRMode, 2);  // "never "
    // "Other PR" and "Label" are keys of the file like the others.
    EXPECT_EQ(form.study.edtPR, "0");
    EXPECT_EQ(form.study.edtLabel, "");
}

TEST_F(SettingsFile, FirstSaveWritesTheHeaderAndThe36KeysInOrder)
{
    const auto file = Path("fsi.ini");
    // The target does not exist yet, so the whole file is written from a default form.
    SaveSettings(file, FormState{});
    std::string expected = "[Interference]\n";
    // The later keys at their defaults are not written: the file is the classic one.
    for (int i = 0; i < kClassicSettingCount; ++i)
        expected += kFirstStart[i].first + "=" + kFirstStart[i].second + "\n";
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_NE(expected.find("\nmicrovolt =0\n"), std::string::npos);
}

TEST_F(SettingsFile, LaterKeysAreWrittenOnceChangedOrPresent)
{
    const auto file = Path("fsi.ini");
    FormState form;
    form.study.edtTropoTime = "10";
    SaveSettings(file, form);
    // A later key that differs from its default is written, while one still at its default, like
    // "Sea from", is not.
    EXPECT_NE(ReadBytes(file).find("\nTropo time=10\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(file).find("Sea from"), std::string::npos);

    form.study.edtTropoTime = "1";  // back to its default: still written, the file has it
    // This save goes over the file written above, which already holds the key, so the key is
    // written even at its default.
    SaveSettings(file, form);
    EXPECT_NE(ReadBytes(file).find("\nTropo time=1\n"), std::string::npos);
}

TEST_F(SettingsFile, EveryKeyRoundTrips)
{
    const auto file = Path("fsi.ini");
    FormState changed = Loaded(kAllChanged);
    SaveSettings(file, changed);
    FormState back;
    LoadSettings(file, back);
    // Load, save and load again must keep every value, and the saved bytes must equal the input.
    EXPECT_EQ(Values(back), Values(changed));
    EXPECT_EQ(ReadBytes(file), kAllChanged);
}

struct LeftScaleCase {
    // Key lines appended after the section header; the keys they leave out take their defaults.
    const char* flags;
    LeftScaleUnit unit;
};

class SettingsLeftScale : public ::testing::TestWithParam<LeftScaleCase> {};

TEST_P(SettingsLeftScale, TheLastTrueFlagInLoadOrderDecides)
{
    EXPECT_EQ(Loaded(std::string("[Interference]\n") + GetParam().flags).study.leftScale, GetParam().unit)
        << GetParam().flags;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLeftScale,
    ::testing::Values(LeftScaleCase{"dBm=1\nSmeter=1\n", LeftScaleUnit::Smeter},
                      LeftScaleCase{"dBm=0\ndBmicrovolt=0\ndBuV/m=0\nmicrovolt =0\nSmeter=0\n", LeftScaleUnit::None},
                      LeftScaleCase{"dBm=1\n", LeftScaleUnit::dBuVm},  // the missing "dBuV/m" takes its default 1
                      LeftScaleCase{"dBm=1\ndBuV/m=0\n", LeftScaleUnit::dBm},
                      LeftScaleCase{"dBuV/m=0\nmicrovolt=1\n", LeftScaleUnit::microVolt},
                      LeftScaleCase{"dBuV/m=0\ndBmicrovolt=$1\n", LeftScaleUnit::dBmicroVolt}));

struct NumberCase {
    const char* line;
    // Picks the integer the case checks out of the loaded form.
    std::function<int(const FormState&)> field;
    int expected;
};

int Width(const FormState& f) { return f.Width; }
int Top(const FormState& f) { return f.Top; }
int Pr(const FormState& f) { return f.study.rdgPR; }
int PrMode(const FormState& f) { return f.study.rdgPRMode; }
int RxType(const FormState& f) { return f.study.cmbRXtype; }
int KeepOld(const FormState& f) { return f.study.chkKeepOldGraph; }
int WantedTropo(const FormState& f) { return f.study.chkWantedETropo; }

class SettingsNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(SettingsNumbers, ReadAndApplied)
{
    EXPECT_EQ(GetParam().field(Loaded(std::string("[Interference]\n") + GetParam().line + "\n")), GetParam().expected)
        << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsNumbers,
    ::testing::Values(NumberCase{"Width=abc", Width, 1024}, NumberCase{"Width=0x400", Width, 1024},
                      NumberCase{"Width=$300", Width, 768}, NumberCase{"Width=", Width, 1024},
                      NumberCase{"Width=99999999999", Width, 1024}, NumberCase{"Width=-30000", Width, -30000},
                      NumberCase{"Top=-2147483648", Top, INT_MIN},
                      NumberCase{"Protection Ratio=7", Pr, 3},  // "other (dB)"
                      NumberCase{"Protection Ratio=-5", Pr, -1}, NumberCase{"Protection Ratio=-1", Pr, -1},
                      NumberCase{"Protection Ratio=2", Pr, 2}, NumberCase{"PR mode=3", PrMode, 2},
                      NumberCase{"PR mode=0", PrMode, 0}, NumberCase{"PR mode=x", PrMode, 2},
                      NumberCase{"RX type=9", RxType, -1}, NumberCase{"RX type=-1", RxType, -1},
                      NumberCase{"RX type=3", RxType, 3}, NumberCase{"RX type=4", RxType, -1},
                      NumberCase{"Keep old graphic=word", KeepOld, 0}, NumberCase{"Keep old graphic=2", KeepOld, 1},
                      NumberCase{"Keep old graphic=-1", KeepOld, 1}, NumberCase{"Keep old graphic=0", KeepOld, 0},
                      NumberCase{"Wanted E tropo=word", WantedTropo, 1}, NumberCase{"Wanted E tropo=0", WantedTropo, 0},
                      NumberCase{"Wanted E tropo=", WantedTropo, 1}));

TEST(SettingsTexts, StoredAsTypedReadByTheProfileRules)
{
    // Key names match regardless of case and surrounding spaces. Unquoted values lose their outer
    // spaces. One pair of quotes is stripped, keeping the spaces inside. Text fields keep whatever
    // text they are given, even where a number is expected.
    const FormState form = Loaded("[Interference]\r\n"
                                  "Project name=   Site A   \r\n"
                                  "Wanted name=\"North mast\"\r\n"
                                  "Interferer name=\"  padded  \"\r\n"
                                  "FREQUENCY=433,5\r\n"
                                  "  e MEDIAN =\r\n"
                                  "Result path=C:\\x y\\\r\n"
                                  "Distance=abc\r\n");
    EXPECT_EQ(form.study.edtProjectName, "Site A");
    EXPECT_EQ(form.study.edtWantedName, "North mast");
    EXPECT_EQ(form.study.edtInterfererName, "  padded  ");
    EXPECT_EQ(form.study.edtFreq, "433,5");  // a decimal comma lands unchecked
    EXPECT_EQ(form.study.edtEmedian, "");    // present but empty: no default
    EXPECT_EQ(form.study.edtResultsPath, "C:\\x y\\");
    EXPECT_EQ(form.study.edtDistance, "abc");
    EXPECT_EQ(form.study.edtEminimum, "-2");  // missing
}

TEST(SettingsTexts, Latin1FromAWindowsFileLoadsAsTheSameCharacters)
{
    // Project name holds bytes that are not valid UTF-8 and is converted; Wanted name is already
    // UTF-8 and must be left untouched.
    const FormState form = Loaded("[Interference]\r\nProject name=R\xE9seau \xB5W\r\nWanted name=M\xC3\xBCnchen\r\n");
    EXPECT_EQ(form.study.edtProjectName, "R\xC3\xA9seau \xC2\xB5W");  // "Réseau µW"
    EXPECT_EQ(form.study.edtWantedName, "M\xC3\xBCnchen");            // UTF-8 stays as it is
}

TEST(SettingsTexts, ALongValueIsCutAt2047Characters)
{
    // 2050 characters go in and only the first 2047 come back.
    const FormState form = Loaded("[Interference]\nProject name=" + std::string(2047, 'a') + "bcd\n");
    EXPECT_EQ(form.study.edtProjectName, std::string(2047, 'a'));
}

TEST(SettingsLoadOrder, SaveOrderExceptKeepOldGraphicRightAfterMinimumFs)
{
    std::vector<std::string> expected;
    for (const auto& [key, value] : kFirstStart)
        if (key != "Keep old graphic") expected.push_back(key);
    // Moves "Keep old graphic" from its save position to index 10. The assertion below checks that
    // "Minimum FS" really sits at index 9 before it.
    expected.insert(expected.begin() + 10, "Keep old graphic");
    ASSERT_EQ(expected[9], "Minimum FS");

    std::vector<std::string> loadOrder;
    // kSettingsLoadOrder holds indexes into kSettingKeys, so this turns it into key names for
    // comparison.
    for (const int index : kSettingsLoadOrder) loadOrder.emplace_back(kSettingKeys[index].name);
    EXPECT_EQ(loadOrder, expected);
}

TEST_F(SettingsFile, ForeignKeysAndSectionsSurviveASaveByteForByte)
{
    const auto file = Path("fsi.ini");
    // The file mixes a comment line, a foreign section holding a key named like one of ours, a
    // differently cased section name, a CR-only line end, a blank line before the next section and
    // a last line with no line end.
    const std::string before = "; written by hand\r\n"
                               "[Other]\r\n"
                               "Width=1\r\n"
                               "\r\n"
                               "[INTERFERENCE]\n"
                               "  FREQUENCY = 433  \r\n"
                               "Unused = \"kept\"\r"
                               "Smeter=1\n"
                               "\n"
                               "[Last]\r\n"
                               "x=\xE9";
    WriteBytes(file, before);
    FormState form;
    LoadSettings(file, form);
    // Only Frequency changes. Its line keeps its case, indent and " = ", and its trailing spaces
    // are dropped along with the old value.
    form.study.edtFreq = "446";
    SaveSettings(file, form);

    std::string expected = "; written by hand\r\n"
                           "[Other]\r\n"
                           "Width=1\r\n"
                           "\r\n"
                           "[INTERFERENCE]\n"
                           "  FREQUENCY = 446\r\n"
                           "Unused = \"kept\"\r"
                           "Smeter=1\n";
    // The keys the file lacked are appended to the section after its last key line and before the
    // blank line that ends it, with "\n" ends.
    for (int i = 0; i < kClassicSettingCount; ++i) {
        const auto& [key, value] = kFirstStart[i];
        // Both keys already have lines in the file, which are updated in place rather than
        // appended.
        if (key == "Frequency" || key == "Smeter") continue;
        // The file's "Smeter=1" is loaded after "dBuV/m" and wins; the save keeps that choice.
        const std::string stored = key == "dBuV/m" ? "0" : value;
        expected += key + "=" + stored + "\n";
    }
    // The blank line and the [Last] section come back unchanged, and no line end is added to the
    // last line.
    expected += "\n"
                "[Last]\r\n"
                "x=\xE9";
    EXPECT_EQ(ReadBytes(file), expected);
}

class SettingsRoundTrip : public TempFolder, public ::testing::WithParamInterface<const char*> {};

// A file the program wrote, whatever line ends an editor gave it since,
// comes back unchanged from a load and a save.
TEST_P(SettingsRoundTrip, LoadThenSaveChangesNoByte)
{
    // Foreign sections, a blank line, a quoted foreign key and a trailing section surround every
    // key of kAllChanged.
    std::string text = "; notes\n[Other]\nA=1\n\n" + std::string(kAllChanged) + "Extra=\"x\"\n\n[Tail]\nB=2\n";
    const std::string eol = GetParam();
    std::string withEols;
    int line = 0;
    for (const char c : text) {
        if (c != '\n') {
            withEols += c;
            continue;
        }
        // In "mixed" mode, successive lines cycle through "\r\n", "\n" and "\r".
        withEols += eol == "mixed" ? (line % 3 == 0 ? "\r\n" : line % 3 == 1 ? "\n" : "\r") : eol;
        ++line;
    }
    const auto file = Path("fsi.ini");
    WriteBytes(file, withEols);
    FormState form;
    LoadSettings(file, form);
    SaveSettings(file, form);
    EXPECT_EQ(ReadBytes(file), withEols);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, SettingsRoundTrip, ::testing::Values("\n", "\r\n", "mixed"));

TEST_F(SettingsFile, AFailedSaveGivesTheMessageAndLeavesTheOldFile)
{
    const auto file = Path("fsi.ini");
    const std::string old = "[Interference]\r\nProject name=Old\r\n";
    WriteBytes(file, old);
    FormState form;
    // 3000 characters make the new file far larger than the 512-byte limit set below.
    form.study.edtProjectName = std::string(3000, 'n');

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    small.rlim_cur = 512;  // the new file does not fit: a full disk part-way through
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        SaveSettings(file, form);
    } catch (const Error& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, "Unable to write to " + file.string() + ": File too large");
    // The old bytes remain, and the folder holds only the settings file: nothing from the failed
    // attempt is left behind.
    EXPECT_EQ(ReadBytes(file), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"fsi.ini"});

    // A later close tries again and succeeds.
    SaveSettings(file, form);
    FormState back;
    LoadSettings(file, back);
    // The full 3000-character name was saved, but reading cuts it to 2047.
    EXPECT_EQ(back.study.edtProjectName, std::string(2047, 'n'));
}

TEST_F(SettingsFile, AnUnreadableFileIsNotReplaced)
{
    // A directory sits where the settings file should be, so the save must fail.
    std::filesystem::create_directory(Path("fsi.ini"));
    EXPECT_THROW(
        {
            try {
                SaveSettings(Path("fsi.ini"), FormState{});
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write to " + Path("fsi.ini").string() + ": Is a directory");
                // Rethrown so that EXPECT_THROW sees the Error after the message has been checked.
                throw;
            }
        },
        Error);
    EXPECT_TRUE(std::filesystem::is_directory(Path("fsi.ini")));
}

struct PathCase {
    const char* executable;
    const char* settings;
};

class SettingsLocation : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsLocation, BesideTheExecutableWithTheExtensionReplaced)
{
    EXPECT_EQ(SettingsPathFor(GetParam().executable).string(), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLocation,
                         ::testing::Values(PathCase{"/opt/fsi/fsi", "/opt/fsi/fsi.ini"},
                                           PathCase{"/opt/fsi/fsi.exe", "/opt/fsi/fsi.ini"},
                                           PathCase{"/opt/fsi/fsi.tar.gz", "/opt/fsi/fsi.tar.ini"},
                                           PathCase{"/opt/fsi.d/fsi", "/opt/fsi.d/fsi.ini"},
                                           PathCase{"/opt/fsi/fsi.", "/opt/fsi/fsi.ini"},
                                           PathCase{"/opt/fsi/.fsi", "/opt/fsi/.ini"},
                                           PathCase{"/home/a b/fsi-1.1", "/home/a b/fsi-1.ini"}));

TEST(SettingsLocation, OfTheRunningProgramNotTheCurrentFolder)
{
    // Derived from the running test binary, named fsi_test_settings, so the path is absolute and
    // lies in that binary's folder whatever the current folder is.
    const auto path = SettingsPath();
    EXPECT_EQ(path.filename(), "fsi_test_settings.ini");
    EXPECT_TRUE(path.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(path.parent_path() / "fsi_test_settings"));
}

}  // namespace
}  // namespace fsi
