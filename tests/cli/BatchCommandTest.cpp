/*
 * Checks the batch mode of fsi-study: each CSV row must give what fsi-study gives alone with the
 * row's inputs as --set assignments, compared through RunSingle. Input columns are copied byte for
 * byte and seven range columns and an Error column are added after them. Faults of the file, the
 * heading or the options stop the run with a message and write nothing, leaving an existing output
 * file as it was. Further cases cover both editions, the settings file and --set as every row's
 * base, "default" levels taken per row, and semicolon files with decimal commas.
 */
#include "TempFolder.h"

#include "cli/BatchCommand.h"
#include "cli/StudyCommand.h"
#include "settings/StudyInputKey.h"
#include "study/CsvReader.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fsi::test {
namespace {

// `values` holds the decoded fields, `raw` the fields as they stand in the file, quotes and line
// breaks included.
struct Table {
    std::vector<std::vector<std::string>> values;
    std::vector<std::vector<std::string>> raw;
};

// Reads every record, filling `values` and `raw` row by row in step.
Table ParseCsv(const std::string& text)
{
    std::istringstream in(text);
    CsvReader reader(in);
    Table t;
    while (reader.Next()) {
        std::vector<std::string> v, r;
        for (std::size_t i = 0; i < reader.Size(); ++i) {
            v.emplace_back(reader.Field(i));
            r.emplace_back(reader.Raw(i));
        }
        t.values.push_back(v);
        t.raw.push_back(r);
    }
    return t;
}

// What `fsi-study --ranges -` gives for one study: the seven range texts, or
// the message it prints for the study's error.
struct Single {
    std::vector<std::string> ranges;  // empty when the study fails
    std::string message;
};

// Runs fsi-study --ranges - with each assignment as a --set; a failure keeps the last line of
// standard error as the message, a success the seven range texts.
Single RunSingle(const std::vector<std::string>& assignments)
{
    Single s;
    std::vector<std::string> args;
    for (const auto& a : assignments) {
        args.push_back("--set");
        args.push_back(a);
    }
    args.push_back("--ranges");
    args.push_back("-");
    std::ostringstream out, err;
    if (RunStudyCommand(args, out, err) != 0) {
        std::string text = err.str();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        const auto lastLine = text.rfind('\n');
        s.message = lastLine == std::string::npos ? text : text.substr(lastLine + 1);
        return s;
    }
    const Table t = ParseCsv(out.str());
    // One heading row and seven range rows, each range text in column 1.
    EXPECT_EQ(t.values.size(), 8u);
    for (std::size_t row = 1; row < t.values.size(); ++row) s.ranges.push_back(t.values[row].at(1));
    return s;
}

// The eight columns the batch adds after the input columns: the seven ranges, then Error.
const std::vector<std::string> kAddedHeading = {"Noise-limited (E min)",
                                                "Noise-limited (E comfort)",
                                                "Interference-limited (steady)",
                                                "Interference-limited (tropo)",
                                                "Usable",
                                                "Separation (steady)",
                                                "Separation (tropo)",
                                                "Error"};

class BatchCommand : public TempFolder {};

TEST_F(BatchCommand, EachRowIsTheStudyOfItsCellsAndOtherColumnsPassThrough)
{
    // CRLF lines, a byte order mark, keys in any letter case and with
    // blanks, quoted cells, a line break inside a cell, a short row.
    const std::string input =
        "\xEF\xBB\xBF"
        "Link,Frequency, hant WANTED ,\"Distance\",Protection Ratio,Other PR,Note,Service radius\r\n"
        "north,160,40,50,,,\"says \"\"hi\"\", twice\",\r\n"
        "south,20,,100,3,-12.5,warning row,25\r\n"
        "east,abc,,,,,failing row,\r\n"
        "west,450,1300,,,,\"two\r\nlines\",\r\n"
        "short,900\r\n"
        "pr mode,,,,,,,10\r\n"
        "low,1800,5,1,2,,low antenna,\r\n"
        "near,300,600,1,1,,,3\r\n"
        "top,3000,1200,999,,,,0.5\r\n";
    WriteBytes(Path("in.csv"), input);
    const Result r = Batch(
        {"batch", "--pass", "Link", "--pass", "note", Path("in.csv").string(), "--out", Path("out.csv").string()});
    // Two failing rows give status 1; the warning row does not count as failing.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "2 of 9 studies failed; their messages are in the \"Error\" column\n");

    const Table in = ParseCsv(input);
    const Table out = ParseCsv(ReadBytes(Path("out.csv")));
    ASSERT_EQ(out.values.size(), in.values.size());
    for (std::size_t row = 0; row < in.values.size(); ++row) {
        const auto& inRaw = in.raw[row];
        const auto& outRow = out.values[row];
        // Eight input columns and eight added ones in every row, the short row included.
        ASSERT_EQ(outRow.size(), 8u + 8u) << row;
        for (std::size_t col = 0; col < 8; ++col)
            EXPECT_EQ(out.raw[row][col], col < inRaw.size() ? inRaw[col] : "") << row << "," << col;
        if (row == 0) {
            EXPECT_EQ(std::vector<std::string>(outRow.begin() + 8, outRow.end()), kAddedHeading);
            continue;
        }
        // The same study, alone, through fsi-study --ranges.
        std::vector<std::string> assignments;
        for (std::size_t col = 0; col < in.values[row].size(); ++col) {
            const std::string& key = in.values[0][col];
            // The key goes to fsi-study as it stands in the heading, blanks and letter case
            // included; passed columns and empty cells set nothing.
            if (FindStudyInputKey(key) && !in.values[row][col].empty())
                assignments.push_back(key + "=" + in.values[row][col]);
        }
        const Single single = RunSingle(assignments);
        // Columns 8 to 14 are the ranges, column 15 the Error text.
        const std::vector<std::string> ranges(outRow.begin() + 8, outRow.begin() + 15);
        if (single.ranges.empty()) {
            // A failing study has seven empty ranges and fsi-study's message as its Error.
            EXPECT_EQ(ranges, std::vector<std::string>(7, "")) << row;
            EXPECT_EQ(outRow[15], single.message) << row;
        } else {
            EXPECT_EQ(ranges, single.ranges) << row;
        }
    }
    // The warning row has its ranges and the warning; the failing rows
    // their messages.
    EXPECT_EQ(out.values[2][15], "warning: Frequency must be > 30 MHz and < 3000 MHz");
    EXPECT_NE(out.values[2][12], "");
    EXPECT_EQ(out.values[3][15], "Frequency (MHz): 'abc' is not a valid floating point value.");
    EXPECT_EQ(out.values[4][15], "Wanted Hant (m): Antenna height 1300 m is outside 0 to 1200 m.");
    EXPECT_EQ(out.values[1][15], "");
    EXPECT_EQ(out.values[5][15], "");
    // The raw cell keeps its quotes and the CRLF inside them.
    EXPECT_EQ(out.raw[4][6], "\"two\r\nlines\"");
}

// Rows in either edition with the P.1546-6 columns: each row is the study
// fsi-study runs alone, rows that share a station (whose shapes the batch
// keeps) included; a P.1546-1 row ignores the new columns; an error names
// its entry.
TEST_F(BatchCommand, RowsInEitherEditionAreTheirStudies)
{
    // Rows "a" and "e" are identical, "c" is edition 0, and "f" has an Rx height the study
    // refuses.
    const std::string input =
        "Link,Edition,Frequency,Hant wanted,Heff wanted,Heff interferer,Rx height,Rx area,R2,Locations wanted,"
        "Locations interferer,Distance,Sea from,Sea to,Tropo time\n"
        "a,1,900,30,-15,,1.5,2,,90,50,80,,,10\n"
        "b,1,900,30,-15,,1.5,2,,90,50,120,,,10\n"
        "c,0,900,30,-15,,1.5,2,,90,50,80,,,10\n"
        "d,1,3800,10,,200,10,0,,50,5,300,100,400,1\n"
        "e,1,900,30,-15,,1.5,2,,90,50,80,,,10\n"
        "f,1,160,40,,,0.5,0,,50,50,200,,,1\n"
        "g,1,160,40,,,10,3,30,50,50,200,0,200,50\n";
    WriteBytes(Path("in.csv"), input);
    const Result r = Batch({"batch", Path("in.csv").string(), "--pass", "Link", "--out", "-"});
    EXPECT_EQ(r.err, "1 of 7 studies failed; their messages are in the \"Error\" column\n");
    const Table in = ParseCsv(input);
    const Table out = ParseCsv(r.out);
    ASSERT_EQ(out.values.size(), in.values.size());
    // `width` is the 15 input columns; the ranges follow at width to width + 6 and Error at width
    // + 7.
    const std::size_t width = in.values[0].size();
    for (std::size_t row = 1; row < in.values.size(); ++row) {
        std::vector<std::string> assignments;
        // From column 1, so Link, a passed column, sets nothing.
        for (std::size_t col = 1; col < width; ++col)
            if (!in.values[row][col].empty()) assignments.push_back(in.values[0][col] + "=" + in.values[row][col]);
        const Single single = RunSingle(assignments);
        const std::vector<std::string> ranges(out.values[row].begin() + width, out.values[row].begin() + width + 7);
        if (single.ranges.empty())
            EXPECT_EQ(out.values[row][width + 7], single.message) << row;
        else
            EXPECT_EQ(ranges, single.ranges) << row;
    }
    // The same station and distance give the same ranges wherever the row stands.
    EXPECT_EQ(std::vector<std::string>(out.values[1].begin() + width, out.values[1].end()),
              std::vector<std::string>(out.values[5].begin() + width, out.values[5].end()));
    // P.1546-1 ignores the new columns: the row is the classic study.
    const Single classic = RunSingle({"Frequency=900", "Hant wanted=30", "Distance=80", "Tropo time=10"});
    EXPECT_EQ(std::vector<std::string>(out.values[3].begin() + width, out.values[3].begin() + width + 7),
              classic.ranges);
    // The edition changes the first range of the same inputs, rows "a" and "c".
    EXPECT_NE(out.values[1][width], out.values[3][width]);
    // Row "f" fails on its Rx height, and the message starts with that entry's name.
    EXPECT_EQ(out.values[6][width + 7].rfind("Rx height (m): ", 0), 0u) << out.values[6][width + 7];
}

// Every fault must fail with a message naming the line, write no out.csv and leave an existing
// output untouched.
TEST_F(BatchCommand, FaultsOfTheFileStopWithTheLineAndWriteNothing)
{
    struct Case {
        const char* name;
        std::string input;
        std::string message;
    } const cases[] = {
        {"key twice", "Frequency,Link, FREQUENCY\n160,a,170\n",
         "Line 1: the heading names the key \"Frequency\" twice (columns 1 and 3)"},
        {"unkept key twice", "Other PR,other pr\n1,2\n", "Line 1: the heading names the key \"Other PR\" twice"},
        {"row longer than the heading", "Link,Frequency\na,160\nb,170,x\n",
         "Line 3: the row has 3 cells, the heading only 2"},
        {"quote inside a plain cell", "Link,Frequency\na,1\"60\n", "Line 2: a quote inside a field"},
        {"quoted cell not closed", "Link,Frequency\na,160\n\"b,170\n", "Line 3: the quoted field that starts"},
        {"text after a closing quote", "Link\n\"a\"b\n", "Line 2: text after the closing quote"},
        {"not UTF-8", "Link\n\xE9t\xE9\n", "Line 2: the text is not UTF-8"},
        {"empty file", "", "The batch file is empty: it needs a heading line"},
    };
    for (const auto& c : cases) {
        WriteBytes(Path("in.csv"), c.input);
        const Result r = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("out.csv").string()});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.name << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.csv"))) << c.name;
        // An earlier result keeps its content.
        WriteBytes(Path("old.csv"), "old");
        Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("old.csv").string()});
        EXPECT_EQ(ReadBytes(Path("old.csv")), "old") << c.name;
        // Exactly in.csv and old.csv are left in the folder, so the failed runs leave no other
        // file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("")), {}), 2) << c.name;
        std::filesystem::remove(Path("old.csv"));
    }
}

TEST_F(BatchCommand, StandardOutputSettingsAndOptions)
{
    // Row "y" has a PR mode that is not a whole number.
    WriteBytes(Path("in.csv"), "Link,Distance,PR mode\nx,80,\ny,,abc\n");
    WriteBytes(Path("fsi.ini"), "[Interference]\nFrequency=900\nDistance=60\n");

    const Result toFile =
        Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("out.csv").string()});
    const Result toStdout = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", "-"});
    EXPECT_EQ(toStdout.status, 1);
    // Writing to standard output gives the same bytes as writing to the file.
    EXPECT_EQ(toStdout.out, ReadBytes(Path("out.csv")));
    // With three input columns, the ranges are columns 3 to 9 and Error is column 10.
    EXPECT_EQ(ParseCsv(toStdout.out).values[2][10], "Value 'abc' of key 'PR mode' is not a whole number.");

    // The base of every row: the settings file, then --set.
    const Result based = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", "-", "--settings",
                                Path("fsi.ini").string(), "--set", "Hant wanted=150"});
    const Table t = ParseCsv(based.out);
    const Single x = RunSingle({"Frequency=900", "Hant wanted=150", "Distance=80"});
    EXPECT_EQ(std::vector<std::string>(t.values[1].begin() + 3, t.values[1].begin() + 10), x.ranges);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    } const cases[] = {
        {{"batch", Path("in.csv").string()}, "fsi-study batch needs --out OUT.csv or --out -"},
        {{"batch", "--out", "-"}, "fsi-study batch needs an input file"},
        {{"batch", Path("in.csv").string(), "--out"}, "Option --out needs a value"},
        {{"batch", Path("in.csv").string(), "--out", "-", "--table", "x"}, "Unknown option '--table'"},
        {{"batch", Path("missing.csv").string(), "--out", "-"}, "Unable to read "},
        {{"batch", Path("").string(), "--out", "-"}, "Unable to read "},
        {{"batch", Path("in.csv").string(), "--out", "-", "--set", "Nothing=1"}, "Unknown key 'Nothing'"},
        {{"batch", Path("in.csv").string(), "--out", Path("no/such/folder/out.csv").string()}, "Unable to write"},
    };
    // Each misuse fails with status 1, nothing on standard output and a message starting as given.
    for (const auto& c : cases) {
        const Result r = Batch(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    }
    // --help succeeds and names the added columns in quotes.
    const Result help = Batch({"batch", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("\"Noise-limited (E min)\""), std::string::npos);
}

TEST_F(BatchCommand, AllGoodRowsExitWithZero)
{
    std::string input = "Frequency,Hant interferer\n";
    // Five frequencies from 30 to 3000 MHz, each with an interferer height of 75 m.
    for (const char* f : {"30", "100", "300", "1000", "3000"}) input += std::string(f) + ",75\n";
    WriteBytes(Path("in.csv"), input);
    // --pass names a column the file does not have, and the run still succeeds.
    const Result r = Batch({"batch", "--pass", "Link", Path("in.csv").string(), "--out", Path("out.csv").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Table t = ParseCsv(ReadBytes(Path("out.csv")));
    ASSERT_EQ(t.values.size(), 6u);
    for (std::size_t row = 1; row < 6; ++row) {
        // Column 9, Error, is empty for every row; columns 2 to 8 match the single study.
        EXPECT_EQ(t.values[row][9], "") << row;
        EXPECT_EQ(std::vector<std::string>(t.values[row].begin() + 2, t.values[row].begin() + 9),
                  RunSingle({"Frequency=" + t.values[row][0], "Hant interferer=75"}).ranges);
    }
}

TEST_F(BatchCommand, HeadingsThatAreNoInputStopUnlessPassed)
{
    struct Refused {
        std::string heading;
        std::vector<std::string> options;
        std::string err;
    } const refused[] = {
        {"Link,ERP wanted",
         {"--pass", "Link"},
         "'ERP wanted' is not an input; did you mean 'Power wanted'? Use --pass 'ERP wanted' to copy it through.\n"},
        {"Hant wanted (m),Frequency",
         {},
         "'Hant wanted (m)' is not an input; did you mean 'Hant wanted'? Use --pass 'Hant wanted (m)' to copy it "
         "through.\n"},
        // Only the named columns pass; the first unnamed one is reported.
        {"Link,Frequenzy,Note", {"--pass", "note"}, "'Link' is not an input; did you mean "},
        {"Link,Frequenzy", {"--pass", "Link"}, "'Frequenzy' is not an input; did you mean 'Frequency'?"},
        // Passing does not make a column the output adds acceptable.
        {"Frequency,Error", {"--pass", "Error"}, "Line 1: column 2 is named \"Error\", as a column the output adds"},
        {"Frequency,Usable", {"--pass-all"}, "Line 1: column 2 is named \"Usable\", as a column the output adds"},
    };
    for (const Refused& c : refused) {
        // The row is longer than the heading, yet the heading's message is the one expected, so
        // the heading is checked first.
        WriteBytes(Path("in.csv"), c.heading + "\n1,2,3\n");
        // Both output ways must fail alike: nothing on standard output and no out.csv.
        for (const std::string& out : {Path("out.csv").string(), std::string("-")}) {
            std::vector<std::string> args{"batch", Path("in.csv").string(), "--out", out};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Result r = Batch(args);
            EXPECT_EQ(r.status, 1) << c.heading;
            EXPECT_EQ(r.out, "") << c.heading;
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
            EXPECT_FALSE(std::filesystem::exists(Path("out.csv"))) << c.heading;
        }
    }

    // Passed columns, named or all, an empty heading and an input's column
    // named with --pass are copied byte for byte and set nothing; captions
    // read as their inputs.
    const std::string input = "ERP wanted,\" Site \",,Distance,E comfort,Wanted Hant (m)\n"
                              "\"5,0\",x y,,80,30,150\n";
    WriteBytes(Path("in.csv"), input);
    const Single expected = RunSingle({"E median=30", "Hant wanted=150"});
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--pass", "erp WANTED ", "--pass", "Site", "--pass", "Distance"},
          std::vector<std::string>{"--pass-all", "--pass", "distance"}}) {
        std::vector<std::string> args{"batch", Path("in.csv").string(), "--out", "-"};
        args.insert(args.end(), options.begin(), options.end());
        const Result r = Batch(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const Table in = ParseCsv(input), out = ParseCsv(r.out);
        ASSERT_EQ(out.raw.size(), 2u);
        // All six input cells come out byte for byte, the quoted "5,0" included.
        for (std::size_t col = 0; col < 6; ++col) EXPECT_EQ(out.raw[1][col], in.raw[1][col]) << col;
        EXPECT_EQ(std::vector<std::string>(out.values[1].begin() + 6, out.values[1].begin() + 13), expected.ranges);
    }
    // A passed Distance sets nothing: the ranges differ from those with Distance=80.
    EXPECT_NE(expected.ranges, RunSingle({"E median=30", "Hant wanted=150", "Distance=80"}).ranges);
}

TEST_F(BatchCommand, DefaultLevelsFollowEachStudysOwnFrequency)
{
    // fsi-study: after every --set, whatever their order.
    EXPECT_EQ(RunSingle({"E minimum=default", "Frequency=450"}).ranges,
              RunSingle({"E minimum=3", "Frequency=450"}).ranges);
    EXPECT_EQ(RunSingle({"Frequency=450", "E median=DEFAULT", "E minimum=default"}).ranges,
              RunSingle({"Frequency=450", "E median=33", "E minimum=3"}).ranges);
    std::ostringstream out, err;
    ASSERT_EQ(
        RunStudyCommand({"--set", "E minimum=default", "--set", "Frequency=160", "--save-settings", "-"}, out, err), 0)
        << err.str();
    // At 160 MHz the saved settings hold E minimum -6.
    EXPECT_NE(out.str().find("\nE minimum=-6\n"), std::string::npos) << out.str();

    // batch: a --set "default" and a cell "default" take each row's frequency.
    WriteBytes(Path("in.csv"), "Frequency,E median\n160,default\n450,\n450,default\n");
    const Result r = Batch({"batch", Path("in.csv").string(), "--out", "-", "--set", "E minimum=default"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Table t = ParseCsv(r.out);
    ASSERT_EQ(t.values.size(), 4u);
    const std::vector<std::string> expected[] = {
        RunSingle({"Frequency=160", "E median=24", "E minimum=-6"}).ranges,
        RunSingle({"Frequency=450", "E minimum=3"}).ranges,
        RunSingle({"Frequency=450", "E median=33", "E minimum=3"}).ranges,
    };
    for (std::size_t row = 1; row < 4; ++row)
        EXPECT_EQ(std::vector<std::string>(t.values[row].begin() + 2, t.values[row].begin() + 9), expected[row - 1])
            << row;
}

TEST_F(BatchCommand, SemicolonFileGivesTheRangesOfItsCommaTwin)
{
    // A decimal comma in number cells; text cells (Label, names) and passed
    // columns keep theirs.
    const std::string commas = "Link,Frequency,Distance,Hant wanted,Label,Tropo time\n"
                               "a,160,50,37.5,\"x,y\",\n"
                               "b,450.5,80,,,10\n"
                               "c,abc,,,,\n"
                               "d,20,60,,,\n";
    const std::string semicolons = "Link;Frequency;Distance;Hant wanted;Label;Tropo time\n"
                                   "a;160;50;37,5;x,y;\n"
                                   "b;450,5;80;;;10\n"
                                   "c;abc;;;;\n"
                                   "d;20;60;;;\n";
    WriteBytes(Path("c.csv"), commas);
    WriteBytes(Path("s.csv"), semicolons);
    const Result c = Batch({"batch", Path("c.csv").string(), "--out", "-", "--pass", "Link"});
    const Result s = Batch({"batch", Path("s.csv").string(), "--out", "-", "--pass", "Link"});
    EXPECT_EQ(s.status, c.status);
    EXPECT_EQ(s.err, c.err);
    const Table ct = ParseCsv(c.out);
    std::istringstream back(s.out);
    // The separator is taken from the first line of the output.
    CsvReader reader(back, CsvReader::Separator::FromFirstLine);
    for (std::size_t row = 0; row < ct.values.size(); ++row) {
        ASSERT_TRUE(reader.Next()) << row;
        EXPECT_EQ(reader.SeparatorChar(), ';');
        ASSERT_EQ(reader.Size(), ct.values[row].size()) << row;
        // From column 6, the first added column; columns before it are the input's.
        for (std::size_t col = 6; col < reader.Size(); ++col) {
            std::string expected = ct.values[row][col];
            // Range columns 6 to 12 of data rows carry a decimal comma; the Error column at 13 is
            // compared as it stands.
            if (row > 0 && col < 13)
                for (char& ch : expected) ch = ch == '.' ? ',' : ch;  // the ranges
            EXPECT_EQ(reader.Field(col), expected) << row << "," << col;
        }
    }
    // Both outputs have the same number of rows.
    EXPECT_FALSE(reader.Next());
    // The input columns are copied as they stand, the ranges carry a decimal comma.
    EXPECT_NE(s.out.find("\nb;450,5;80;;;10;"), std::string::npos) << s.out;
    // The comma file's first range has a decimal point, so the comma replacement above is really
    // exercised.
    EXPECT_NE(ct.values[1][6].find('.'), std::string::npos);
    EXPECT_NE(s.out.find("\nd;20;60;;;;"), std::string::npos) << s.out;
}

}  // namespace
}  // namespace fsi::test
