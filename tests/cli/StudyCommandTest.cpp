#include "study/CsvWriter.h"
#include "cli/StudyCommand.h"
#include "study/TextGrid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result RunCommand(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = fsi::RunStudyCommand(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CsvWriter, QuotesOnlyWhereNeeded)
{
    struct Case {
        const char* cell;
        const char* field;
    } const cases[] = {
        {"62.99", "62.99"}, {"      19.3 mV", "      19.3 mV"}, {"", ""}, {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        fsi::WriteCsvField(out, c.cell);
        EXPECT_EQ(out.str(), c.field) << c.cell;
    }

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
    const Result r = RunCommand({"--set", "Power wanted=1000", "--set", "power interferer=1000", "--set", "FREQUENCY=100",
                          "--set", " Hant wanted =37.5", "--set", "Hant interferer=37.5", "--table", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t");
    EXPECT_EQ(lines[10], "10,62.99,63.58,62.99,72.99,63.58,73.58");
    EXPECT_EQ(lines[1000].rfind("1000,", 0), 0u);

    const Result levels = RunCommand({"--set", "Minimum FS=-30", "--set", "RX antenna gain=0", "--levels", "-"});
    const auto levelLines = Lines(levels.out);
    ASSERT_EQ(levelLines.size(), 15u);
    EXPECT_EQ(levelLines[0], "dBµV/m,dBm,dBµV,U on 50 ohms");
    EXPECT_EQ(levelLines[1], "100.0,-21.3,85.7,      19.3 mV");
    EXPECT_EQ(levelLines[11], " 0.0,-121.3,-14.3,     193.1 nV");
}

TEST(StudyCommand, EntriesTheSettingsFileDoesNotKeep)
{
    // "Other PR" feeds the protection ratio of the choice "other (dB)".
    const Result r = RunCommand({"--set", "Protection Ratio=3", "--set", "other pr=-12.5", "--table", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1001u);
    std::istringstream row(lines[10]);
    std::vector<double> cells;
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(std::stod(cell));
    EXPECT_NEAR(cells[4] - cells[3], -12.5, 0.0100001);
    EXPECT_EQ(RunCommand({"--set", "Label=Site A", "--table", "-"}).status, 0);
}

TEST(StudyCommand, WritesFiles)
{
    const auto dir = std::filesystem::temp_directory_path() / "fsi-cli-test";
    std::filesystem::create_directories(dir);
    const auto table = dir / "table.csv";
    const auto levels = dir / "levels.csv";
    const Result r = RunCommand({"--table", table.string(), "--levels", levels.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::ifstream t(table);
    std::string first;
    std::getline(t, first);
    EXPECT_EQ(first, "Distance,Ew steady,Ew tropo,Ei steady,Ei+PR s,Ei tropo,Ei+PR t");
    EXPECT_TRUE(std::filesystem::file_size(levels) > 0);

    const Result bad = RunCommand({"--table", (dir / "no-such-folder" / "t.csv").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err, "Unable to write to " + (dir / "no-such-folder" / "t.csv").string() + ".\n");
    std::filesystem::remove_all(dir);
}

TEST(StudyCommand, ErrorsAndWarnings)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    } const cases[] = {
        {{"--set", "Frequency=3500", "--table", "/dev/null"}, 0, "Frequency must be > 30 MHz and < 3000 MHz\n"},
        {{"--set", "Frequency=16O"}, 1, "'16O' is not a valid floating point value.\n"},
        {{"--set", "Power wanted=0"}, 1, nullptr},
        {{"--set", "Hant wanted=1300"}, 1, "Antenna height 1300 m is outside 0 to 1200 m.\n"},
        {{"--set", "Colour=red"}, 1, "Unknown key 'Colour' (see --help for the keys)\n"},
        {{"--set", "RX type=mobile"}, 1, "Value 'mobile' of key 'RX type' is not a whole number.\n"},
        {{"--set", "Frequency"}, 1, "--set needs KEY=VALUE, got 'Frequency'\n"},
        {{"--tables", "-"}, 1, "Unknown option '--tables' (see --help)\n"},
        {{"--table"}, 1, "Option --table needs a value.\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunCommand(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        if (c.err) {
            EXPECT_EQ(r.err, c.err);
        } else {
            EXPECT_NE(r.err.find("logarithm of 0"), std::string::npos) << r.err;
        }
    }
}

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
        const Result r = RunCommand(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
    // A version line that does not get out is an error, not silence.
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(fsi::RunStudyCommand({"--version"}, out, err), 1);
    EXPECT_EQ(err.str(), "Unable to write to standard output.\n");
}

TEST(StudyCommand, HelpNamesEveryOptionAndKey)
{
    const Result r = RunCommand({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* text : {"--set KEY=VALUE", "--table FILE", "--levels FILE", "--version", "\"Other PR\"", "\"Label\"",
                             "\"microvolt \"", "\"WW loc 2\"", "Distance,Ew steady"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

TEST(StudyCommand, PathAndTimeKeys)
{
    const auto row = [](const Result& r, std::size_t n) {
        const auto lines = Lines(r.out);
        return lines.size() > n ? lines[n] : std::string("(no row)");
    };
    const Result classic = RunCommand({"--table", "-"});
    const Result explicitDefaults =
        RunCommand({"--set", "Tropo time=1", "--set", "Sea from=", "--set", "Sea to=", "--set", "Sea type=1",
                    "--table", "-"});
    ASSERT_EQ(explicitDefaults.status, 0) << explicitDefaults.err;
    EXPECT_EQ(explicitDefaults.out, classic.out);

    const std::vector<std::string> cold = {"--set", "Sea from=20", "--set", "Sea to=120", "--set", "Tropo time=5"};
    std::vector<std::string> warm = cold;
    warm.insert(warm.end(), {"--set", "Sea type=1"});
    const auto withTable = [](std::vector<std::string> args) {
        args.insert(args.end(), {"--table", "-"});
        return RunCommand(args);
    };
    const Result coldSea = withTable(cold), warmSea = withTable(warm);
    ASSERT_EQ(coldSea.status, 0) << coldSea.err;
    ASSERT_EQ(warmSea.status, 0) << warmSea.err;
    // The wanted station's first 20 km are land: its steady cell is the classic one.
    EXPECT_EQ(row(coldSea, 10).substr(0, row(classic, 10).find(',', 3)),
              row(classic, 10).substr(0, row(classic, 10).find(',', 3)));
    EXPECT_NE(row(coldSea, 100), row(classic, 100));
    EXPECT_NE(row(warmSea, 100), row(coldSea, 100));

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

    const Result help = RunCommand({"--help"});
    for (const char* text : {"\"Sea type\" (0 cold sea, 1 warm sea)", "\"Tropo time\"", "\"Sea from\""})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

}  // namespace
