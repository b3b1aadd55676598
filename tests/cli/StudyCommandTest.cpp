/*
 * Runs the study command through the Study helper, which returns the exit status, standard output
 * and standard error as a Result, and checks its tables, level lists, files and messages. Lines
 * splits that output into rows. The first test checks the CSV quoting helpers directly. Later
 * groups check key parsing and range checks, the messages that name each entry, the "--" and
 * "--version" handling, and writes to paths. They also check that a run failing anywhere leaves
 * every file as it was. A few tests call RunStudyCommand with their own streams so that a write to
 * standard output fails.
 */
#include "study/CsvWriter.h"
#include "cli/StudyCommand.h"
#include "study/TextGrid.h"

#include "FullStreamBuffer.h"
#include "MountNamespace.h"
#include "SinkFolder.h"
#include "TempFolder.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/mount.h>

namespace {

using fsi::test::Lines;
using fsi::test::Result;
using fsi::test::Study;

// A field gets quotes only when it holds the separator, a double quote, a line feed or a carriage
// return. Inner quotes are doubled, as in say "hi" becoming "say ""hi""", while leading blanks and
// the empty cell stay bare.
TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    struct Case {
        const char* cell;
        const char* field;
    } const cases[] = {
        {"62.99", "62.99"},   {"      19.3 mV", "      19.3 mV"},   {"", ""},
        {"a,b", "\"a,b\""},   {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    // Each case goes through both the streaming writer and the string appender, and the two must
    // give the same field.
    for (const auto& c : cases) {
        std::ostringstream out;
        fsi::WriteCsvField(out, c.cell);
        EXPECT_EQ(out.str(), c.field) << c.cell;
        // Appended to a line made before it is written: the same field.
        std::string line = "x,";
        // The appender adds to whatever the string already holds, so the "x," already there must
        // come back unchanged in front of the field.
        fsi::AppendCsvField(line, c.cell, ',');
        EXPECT_EQ(line, std::string("x,") + c.field) << c.cell;
    }
    // With ";" between the fields, the comma is a decimal sign.
    for (const auto& [cell, field] : {std::pair{"1,5", "1,5"}, std::pair{"a;b", "\"a;b\""}}) {
        std::ostringstream out;
        // With ';' as separator, "1,5" no longer holds the separator and stays bare, while "a;b"
        // now needs quotes.
        fsi::WriteCsvField(out, cell, ';');
        std::string line;
        fsi::AppendCsvField(line, cell, ';');
        EXPECT_EQ(out.str(), field) << cell;
        EXPECT_EQ(line, field) << cell;
    }

    // SetCell's first index is the column: the output's first row holds (1,1) and (2,1), giving
    // "x,y" quoted and then 1. With the arguments 1, 1, row 0 and column 0 never appear, and the
    // empty (1,2) gives the second row its leading comma. The header "A,B" is written as given,
    // unquoted.
    fsi::MemoryTextGrid grid(3, 3);
    grid.SetCell(1, 1, "x,y");
    grid.SetCell(2, 1, "1");
    grid.SetCell(2, 2, "2");
    std::ostringstream out;
    fsi::WriteGridCsv(out, "A,B", grid, 1, 1);
    EXPECT_EQ(out.str(), "A,B\n\"x,y\",1\n,2\n");
}

TEST(StudyCommand, TablesOnStandardOutput)
{
    // Keys match whatever their case and with blanks around the key trimmed, as in "power
    // interferer", "FREQUENCY" and " Hant wanted ". A "-" for the file means standard output.
    const Result r = Study({"--set", "Power wanted=1000", "--set", "power interferer=1000", "--set", "FREQUENCY=100",
                            "--set", " Hant wanted =37.5", "--set", "Hant interferer=37.5", "--table", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    // The table is a header plus 1000 rows, one per km; row n starts with "n,", as rows 10 and
    // 1000 show. In row 10 each "+PR" cell is 10 above the cell before it (72.99 against 62.99).
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t");
    EXPECT_EQ(lines[10], "10,62.99,63.58,62.99,72.99,63.58,73.58");
    EXPECT_EQ(lines[1000].rfind("1000,", 0), 0u);

    // Levels run from 100.0 dBµV/m down in steps of 10: row 11 is 0.0. With Minimum FS=-30 that
    // gives 14 rows down to -30, plus the header. Voltages are right-aligned to a fixed width: 100
    // dB more field is 10^5 times the voltage, 193.1 nV against 19.3 mV.
    const Result levels = Study({"--set", "Minimum FS=-30", "--set", "RX antenna gain=0", "--levels", "-"});
    const auto levelLines = Lines(levels.out);
    ASSERT_EQ(levelLines.size(), 15u);
    EXPECT_EQ(levelLines[0], "dBµV/m,dBm,dBµV,U on 50 ohms");
    EXPECT_EQ(levelLines[1], "100.0,-21.3,85.7,      19.3 mV");
    EXPECT_EQ(levelLines[11], " 0.0,-121.3,-14.3,     193.1 nV");
}

TEST(StudyCommand, EntriesTheSettingsFileDoesNotKeep)
{
    // "Other PR" feeds the protection ratio of the choice "other (dB)".
    const Result r = Study({"--set", "Protection Ratio=3", "--set", "other pr=-12.5", "--table", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    std::istringstream row(lines[10]);
    std::vector<double> cells;
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(std::stod(cell));
    // Column 4 minus column 3 is "Ei+PR s" minus "Ei steady", so it equals the protection ratio
    // taken from "Other PR". The tolerance is just over 0.01 because both cells are rounded to two
    // decimals.
    EXPECT_NEAR(cells[4] - cells[3], -12.5, 0.0100001);
    // "Label" is also accepted as a key, with status 0.
    EXPECT_EQ(Study({"--set", "Label=Site A", "--table", "-"}).status, 0);
}

TEST(StudyCommand, WritesFiles)
{
    const auto dir = std::filesystem::temp_directory_path() / "fsi-cli-test";
    std::filesystem::create_directories(dir);
    const auto table = dir / "table.csv";
    const auto levels = dir / "levels.csv";
    // When both outputs go to paths, nothing reaches standard output.
    const Result r = Study({"--table", table.string(), "--levels", levels.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::ifstream t(table);
    std::string first;
    std::getline(t, first);
    EXPECT_EQ(first, "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t");
    EXPECT_TRUE(std::filesystem::file_size(levels) > 0);

    // A missing folder gives status 1 and the system's reason, ending in a full stop.
    const Result bad = Study({"--table", (dir / "no-such-folder" / "t.csv").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err,
              "Unable to write to " + (dir / "no-such-folder" / "t.csv").string() + ": No such file or directory.\n");
    // The folder is removed at the end so a later run starts clean.
    std::filesystem::remove_all(dir);
}

// Each case gives the expected exit status and the exact standard error. A range warning alone
// still ends with 0, as Frequency=3500 shows. Messages name the entry by its caption, such as
// "Frequency (MHz)", and not by the key typed. A null err checks only that no infinity or NaN
// spelling appears.
TEST(StudyCommand, ErrorsAndWarnings)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    } const cases[] = {
        {{"--set", "Frequency=3500", "--table", fsi::test::SinkFile("t.csv")},
         0,
         "Frequency must be > 30 MHz and < 3000 MHz\n"},
        {{"--set", "Frequency=16O"}, 1, "Frequency (MHz): '16O' is not a valid floating point value.\n"},
        {{"--set", "Power wanted=0"},
         1,
         "Wanted ERP (Watts): Invalid floating point operation: cannot take the logarithm of 0 (e.r.p. of the wanted "
         "transmitter in W)\n"},
        {{"--set", "Hant wanted=1300"}, 1, "Wanted Hant (m): Antenna height 1300 m is outside 0 to 1200 m.\n"},
        {{"--set", "Colour=red"}, 1, "Unknown key 'Colour' (see --help for the keys)\n"},
        {{"--set", "RX type=mobile"}, 1, "Value 'mobile' of key 'RX type' is not a whole number.\n"},
        {{"--set", "Frequency"}, 1, "--set needs KEY=VALUE, got 'Frequency'\n"},
        {{"--tables", "-"}, 1, "Unknown option '--tables' (see --help)\n"},
        {{"--table"}, 1, "Option --table needs a value.\n"},
        // Choices typed on the command line must be choices.
        {{"--set", "Protection Ratio=-5"}, 1, "Value '-5' of key 'Protection Ratio' must be 0, 1, 2 or 3.\n"},
        {{"--set", "PR mode=3"}, 1, "Value '3' of key 'PR mode' must be 0, 1 or 2.\n"},
        {{"--set", "RX type=4"}, 1, "Value '4' of key 'RX type' must be 0, 1, 2 or 3.\n"},
        {{"--set", "Sea type=2"}, 1, "Value '2' of key 'Sea type' must be 0 or 1.\n"},
        {{"--set", "Keep old graphic=2"}, 1, "Value '2' of key 'Keep old graphic' must be 0 or 1.\n"},
        {{"--set", "dBm=-1"}, 1, "Value '-1' of key 'dBm' must be 0 or 1.\n"},
        {{"--set", "Protection Ratio=3", "--table", fsi::test::SinkFile("t.csv")}, 0, ""},
        // Results past the doubles stop the run, naming the entry.
        {{"--set", "Frequency=4.9e-324", "--table", "-"},
         1,
         "Frequency must be > 30 MHz and < 3000 MHz\nFrequency (MHz): The voltage for 100.0 dBµV/m is not a finite "
         "number.\n"},
        {{"--set", "RX antenna gain=100000", "--levels", "-"},
         1,
         "RX ant. gain (dBi): The voltage for 100.0 dBµV/m is not a finite number.\n"},
        {{"--set", "Frequency=1e300", "--set", "RX antenna gain=1e300", "--table", "-"}, 1, nullptr},
        // Entries only the picture draws are read by every run.
        {{"--set", "Distance=abc", "--table", fsi::test::SinkFile("t.csv")},
         1,
         "Distance wanted-interferer (km): 'abc' is not a valid floating point value.\n"},
        {{"--set", "E median=", "--levels", fsi::test::SinkFile("l.csv")},
         1,
         "E comfort (S9) (dBµV/m): '' is not a valid floating point value.\n"},
        {{"--set", "E minimum=x"}, 1, "E min (12 dB SINAD) (dBµV/m): 'x' is not a valid floating point value.\n"},
        {{"--set", "Distance=1e-320", "--picture", fsi::test::SinkFile("p.png")},
         1,
         "Distance wanted-interferer (km): The distance (1e-320 km) is too short for the graph.\n"},
        {{"--set", "Distance=1001", "--set", "Label=ab", "--picture", fsi::test::SinkFile("p.png")},
         1,
         "Distance wanted-interferer (km): The label cannot be placed: the distance (1001 km) lies outside the "
         "table's 1 to 1000 km.\n"},
    };
    for (const auto& c : cases) {
        const Result r = Study(c.args);
        // The first two arguments are printed to tell the failing case apart.
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (c.err) {
            EXPECT_EQ(r.err, c.err);
        } else {
            EXPECT_EQ(r.err.find("inf"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("nan"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("NAN"), std::string::npos) << r.err;
        }
        // Whatever the case, no spelling of infinity or NaN may reach standard output.
        for (const char* shown : {"inf", "nan", "NAN", "INF"}) EXPECT_EQ(r.out.find(shown), std::string::npos);
    }
}

// Each case gives how standard output must begin and the exact standard error. An empty outStart
// matches any output.
TEST(StudyCommand, VersionAndEndOfOptions)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* outStart;  // what standard output begins with
        const char* err;
    } const cases[] = {
        {{"--version"}, 0, "fsi-study ", ""},
        // --version answers at once, whatever follows
        {{"--version", "--table", "-"}, 0, "fsi-study ", ""},
        // "--" ends the options: a study takes no arguments after it
        {{"--set", "Frequency=100", "--levels", "-", "--"}, 0, "dBµV/m,dBm", ""},
        {{"--levels", "-", "--", "--table"}, 1, "", "Unexpected argument '--table' (see --help)\n"},
        {{"--", "-4 30"}, 1, "", "Unexpected argument '-4 30' (see --help)\n"},
        {{"-4 30"}, 1, "", "Unknown option '-4 30' (see --help)\n"},
    };
    for (const auto& c : cases) {
        const Result r = Study(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        // rfind from position 0 returns 0 only when the output starts with outStart, so it works
        // as a prefix test.
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
    // A version line that does not get out is an error, not silence.
    std::ostringstream out, err;
    // With badbit set, every write to out fails, so the version line cannot be written even though
    // the run itself succeeds.
    out.setstate(std::ios::badbit);
    EXPECT_EQ(fsi::RunStudyCommand({"--version"}, out, err), 1);
    EXPECT_EQ(err.str(), "Unable to write to standard output.\n");
}

TEST(StudyCommand, HelpNamesEveryOptionAndKey)
{
    const Result r = Study({"--help"});
    EXPECT_EQ(r.status, 0);
    // Each key line pads the quoted key to a fixed column, then gives the captions that also name
    // the input. The two full lines check that layout, including the ending line feed.
    for (const char* text : {"--set KEY=VALUE", "--table FILE", "--levels FILE", "--version", "\"Other PR\"",
                             "\"Label\"", "\"microvolt \"", "\"WW loc 2\"", "Distance,Ew steady",
                             // the captions that name an input too, beside its key
                             "\"E median\"                \"E comfort (S9) (dBµV/m)\", \"E comfort\"\n",
                             "\"Hant wanted\"             \"Wanted Hant (m)\", \"Wanted Hant\"\n"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(StudyCommand, PathAndTimeKeys)
{
    // A short or failed output yields "(no row)" instead of an index past the end, so the
    // comparison fails without crashing.
    const auto row = [](const Result& r, std::size_t n) {
        const auto lines = Lines(r.out);
        return lines.size() > n ? lines[n] : std::string("(no row)");
    };
    const Result classic = Study({"--table", "-"});
    // Setting Tropo time 1, an empty sea range and Sea type 1 by hand must give the same output,
    // byte for byte, as giving no settings.
    const Result explicitDefaults = Study(
        {"--set", "Tropo time=1", "--set", "Sea from=", "--set", "Sea to=", "--set", "Sea type=1", "--table", "-"});
    ASSERT_EQ(explicitDefaults.status, 0) << explicitDefaults.err;
    EXPECT_EQ(explicitDefaults.out, classic.out);

    // cold puts sea from 20 to 120 km with Tropo time 5, and warm adds Sea type 1 to the same
    // settings.
    const std::vector<std::string> cold = {"--set", "Sea from=20", "--set", "Sea to=120", "--set", "Tropo time=5"};
    std::vector<std::string> warm = cold;
    warm.insert(warm.end(), {"--set", "Sea type=1"});
    const auto withTable = [](std::vector<std::string> args) {
        args.insert(args.end(), {"--table", "-"});
        return Study(args);
    };
    const Result coldSea = withTable(cold), warmSea = withTable(warm);
    ASSERT_EQ(coldSea.status, 0) << coldSea.err;
    ASSERT_EQ(warmSea.status, 0) << warmSea.err;
    // The wanted station's first 20 km are land: its steady cell is the classic one.
    EXPECT_EQ(row(coldSea, 10).substr(0, row(classic, 10).find(',', 3)),
              row(classic, 10).substr(0, row(classic, 10).find(',', 3)));
    // The check above searches for a comma from index 3, which skips the one after "10", so it
    // compares only Distance and "Ew steady". At 100 km the sea settings change the row, and
    // switching the sea type changes it again.
    EXPECT_NE(row(coldSea, 100), row(classic, 100));
    EXPECT_NE(row(warmSea, 100), row(coldSea, 100));

    // Each case must fail with status 1, and its standard error must hold the given part. A sea
    // range needs both ends, its start may not come after its end, and "Hant wanted=4" with sea
    // from 0 fails on the antenna height.
    struct Case {
        std::vector<std::string> args;
        const char* err;  // a part of the message
    } const cases[] = {
        {{"--set", "Tropo time=0.5"}, "0.5 %"},
        {{"--set", "Tropo time=ten"}, "'ten'"},
        {{"--set", "Sea from=10"}, "Sea to (km) is empty"},
        {{"--set", "Sea from=-3", "--set", "Sea to=-10"}, "starts at -3 km, after its end at -10 km"},
        {{"--set", "Sea from=30", "--set", "Sea to=10"}, "starts at 30 km, after its end at 10 km"},
        {{"--set", "Sea from=0", "--set", "Sea to=10", "--set", "Hant wanted=4"}, "Antenna height 4 m"},
    };
    for (const auto& c : cases) {
        const Result r = withTable(c.args);
        EXPECT_EQ(r.status, 1) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }

    // Help must list the sea and tropo keys, and for Sea type, what each value means.
    const Result help = Study({"--help"});
    for (const char* text : {"\"Sea type\" (0 cold sea, 1 warm sea)", "\"Tropo time\"", "\"Sea from\""})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

TEST(StudyCommandOutputs, FailedWriteToStandardOutputIsAnError)
{
    // A table, a level list and the help text each fail in turn. The run must report the failed
    // write and return 1.
    const std::vector<std::vector<std::string>> runs = {{"--table", "-"}, {"--levels", "-"}, {"--help"}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0]);
        fsi::test::FullStreamBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(fsi::RunStudyCommand(args, out, err), 1);
        EXPECT_EQ(err.str(), "Unable to write to standard output.\n");
    }
}

// TempFolder supplies the folder and its Path, Entries, WriteBytes and ReadBytes helpers.
class StudyCommandAllOrNothing : public fsi::test::TempFolder {};

// A run that fails anywhere changes no file: outputs asked before the
// failing one are not left, an old file keeps every byte.
TEST_F(StudyCommandAllOrNothing, FailedRunLeavesEveryFileAsItWas)
{
    // missing lies under a folder that does not exist, so any write to it fails.
    const std::string t = Path("t.csv").string(), l = Path("l.csv").string(), p = Path("p.png").string(),
                      s = Path("s.ini").string(), missing = Path("nodir/x.csv").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    };
    // The last case expects no particular message, so an empty err skips the text check.
    const Case cases[] = {
        {"bad entry with settings to save",
         {"--set", "Frequency=abc", "--save-settings", s, "--table", t},
         "Frequency (MHz): 'abc' is not a valid floating point value.\n"},
        {"picture before a table that cannot be written",
         {"--picture", p, "--table", missing},
         "Unable to write to " + missing + ": No such file or directory.\n"},
        {"table before levels that cannot be written",
         {"--table", t, "--levels", missing},
         "Unable to write to " + missing + ": No such file or directory.\n"},
        {"settings before a table that cannot be written",
         {"--save-settings", s, "--table", missing},
         "Unable to write to " + missing + ": No such file or directory.\n"},
        {"a run error after the files were planned", {"--set", "Power wanted=0", "--table", t, "--levels", l}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a folder holding only t.csv with "old table". After the run, any
        // new name or changed byte shows that something was left.
        for (const auto& name : Entries()) fs::remove_all(Path(name));
        WriteBytes(Path("t.csv"), "old table");
        const Result r = Study(c.args);
        EXPECT_EQ(r.status, 1);
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        // No output asked for, no settings file and no leftover temporary file may remain.
        EXPECT_EQ(Entries(), std::vector<std::string>{"t.csv"});
        EXPECT_EQ(ReadBytes(Path("t.csv")), "old table");
    }
}

TEST_F(StudyCommandAllOrNothing, SuccessfulRunWritesEveryOutput)
{
    WriteBytes(Path("t.csv"), "old table");
    // t.csv already exists and must be replaced, while the other three outputs are new.
    const Result r = Study({"--table", Path("t.csv").string(), "--levels", Path("l.csv").string(), "--save-settings",
                            Path("s.ini").string(), "--picture", Path("p.jpg").string(), "--size", "200x150"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Entries comes back sorted by name, so the list is alphabetical.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"l.csv", "p.jpg", "s.ini", "t.csv"}));
    EXPECT_EQ(ReadBytes(Path("t.csv")).rfind("Distance,Ew steady", 0), 0u);
    EXPECT_EQ(ReadBytes(Path("p.jpg")).substr(0, 2), "\xFF\xD8");
}

// The real thing: a disk too small for the picture.
TEST_F(StudyCommandAllOrNothing, FullDiskKeepsTheOldFiles)
{
    // The tmpfs holds 64 KiB and is mounted in the test's own mount namespace. The test is skipped
    // when either step fails, as it does without root.
    const fs::path disk = Path("disk");
    fs::create_directory(disk);
    if (!fsi::test::EnterOwnMountNamespace().empty() || ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    WriteBytes(disk / "p.png", "old picture");
    WriteBytes(disk / "t.csv", "old table");
    // The table comes before the picture in the arguments. A 4000x4000 picture cannot fit in 64
    // KiB, so the table must also stay old after the failure.
    const Result r =
        Study({"--table", (disk / "t.csv").string(), "--picture", (disk / "p.png").string(), "--size", "4000x4000"});
    // The listing and both files are read before unmounting, because afterwards the path shows the
    // empty folder under the mount.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    const std::string oldPicture = ReadBytes(disk / "p.png"), oldTable = ReadBytes(disk / "t.csv");
    ::umount(disk.c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Unable to write to " + (disk / "p.png").string() + ": No space left on device.\n");
    EXPECT_EQ(left, (std::vector<std::string>{"p.png", "t.csv"}));
    EXPECT_EQ(oldPicture, "old picture");
    EXPECT_EQ(oldTable, "old table");
}

}  // namespace

namespace {

TEST(StudyCommandEntries, KeepingTheOldGraphicStillReadsTheDistance)
{
    // Even with "Keep old graphic" set, a bad Distance stops the run, so the entry is read either
    // way.
    const Result r = Study({"--set", "Keep old graphic=1", "--set", "Distance=abc", "--picture",
                            fsi::test::SinkFile("p.png"), "--size", "200x150"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Distance wanted-interferer (km): 'abc' is not a valid ", 0), 0u) << r.err;
}

}  // namespace
