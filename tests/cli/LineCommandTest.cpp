// fsi-study --line, and what further interferers add to --ranges and to a
// batch. The values themselves are checked against a second implementation
// by reference_line.py.

#include "cli/BatchCommand.h"
#include "cli/StudyCommand.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using fsi::test::Lines;
using fsi::test::Result;
using fsi::test::Study;

// Runs a batch on CSV text with a default form state. status is the number of failed rows, not an
// exit code, and err is left empty.
Result BatchOf(const std::string& csv, const fsi::PassColumns& pass = {})
{
    std::istringstream in(csv);
    std::ostringstream out;
    const fsi::BatchTotals totals = fsi::RunBatch(in, out, fsi::FormState{}, pass);
    return {static_cast<int>(totals.failed), out.str(), {}};
}

// Settings for a second interferer. Its name contains a comma, so CSV output has to quote it.
const std::vector<std::string> kSecondInterferer = {"--set", "Interferer 2 position=60",
                                                    "--set", "Interferer 2 power=10",
                                                    "--set", "Interferer 2 Hant=150",
                                                    "--set", "Interferer 2 PR=10",
                                                    "--set", "Interferer 2 name=NORTH, OLD MAST"};

// args is taken by value, so a shared vector such as kSecondInterferer is never changed.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(LineCommand, OneRowPerKmWithTheDominantInterferer)
{
    const Result classic = Study({"--line", "-"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    const auto lines = Lines(classic.out);
    // A heading plus one row for each km from 1 to 1000; the row index equals x.
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "x (km),Ew steady,Ew tropo,I steady,I tropo,Margin steady (dB),Margin tropo (dB),Dominant");
    EXPECT_EQ(lines[1].substr(0, 2), "1,");
    EXPECT_EQ(lines[1000].substr(0, 5), "1000,");
    // The last field of each row names the dominant source.
    EXPECT_EQ(lines[15].substr(lines[15].rfind(',')), ",INTERFERER");

    // A name with a comma is quoted; near it the second interferer dominates.
    const Result two = Study(With(kSecondInterferer, {"--line", "-"}));
    // Row 60 lies at 60 km, where interferer 2 is placed, and its quoted name must appear there.
    ASSERT_EQ(two.status, 0) << two.err;
    const auto twoLines = Lines(two.out);
    ASSERT_EQ(twoLines.size(), 1001u);
    EXPECT_EQ(twoLines[60].substr(twoLines[60].find('"')), "\"NORTH, OLD MAST\"");
    EXPECT_EQ(twoLines[190].substr(twoLines[190].rfind(',')), ",INTERFERER");
}

TEST(LineCommand, RangesGetTheVerdictOnlyWithFurtherInterferers)
{
    const Result classic = Study({"--ranges", "-"});
    // Without further interferers there are 8 lines and no Verdict. With them a ninth line holds
    // the verdict.
    EXPECT_EQ(Lines(classic.out).size(), 8u);
    EXPECT_EQ(classic.out.find("Verdict"), std::string::npos);

    const Result two = Study(With(kSecondInterferer, {"--set", "Service radius=20", "--ranges", "-"}));
    ASSERT_EQ(two.status, 0) << two.err;
    const auto lines = Lines(two.out);
    ASSERT_EQ(lines.size(), 9u);
    // rfind with position 0 succeeds only at the start, so this is a starts-with test.
    EXPECT_EQ(lines[8].rfind("Verdict,\"Protected to 20.0 km: ", 0), 0u) << lines[8];
    EXPECT_TRUE(lines[8].ends_with(", NORTH, OLD MAST\"")) << lines[8];
}

TEST(LineCommand, ABadCellStopsTheStudyNamingIt)
{
    // "4 km" is not a number. The message names the cell by its caption with its unit, and nothing
    // reaches standard output.
    const Result bad = Study({"--set", "Interferer 4 position=4 km", "--line", "-"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("Interferer 4 position (km): '4 km' is not a valid floating point value."),
              std::string::npos)
        << bad.err;
    // An empty path for --line is refused.
    EXPECT_EQ(Study({"--line", ""}).status, 1);
}

TEST(LineCommand, BatchAddsAVerdictColumnOnlyWhenItNamesFurtherInterferers)
{
    // Without them a column named "Verdict" is the user's, copied through when passed.
    const Result classic = BatchOf("Frequency,Verdict\n160,mine\n", fsi::PassColumns{{"Verdict"}, false});
    // The user's own Verdict column is passed through with its value "mine", ahead of the result
    // columns.
    const auto classicLines = Lines(classic.out);
    ASSERT_EQ(classicLines.size(), 2u);
    EXPECT_TRUE(classicLines[0].starts_with("Frequency,Verdict,Noise-limited (E min),")) << classicLines[0];
    EXPECT_TRUE(classicLines[0].ends_with("Separation (tropo),Error")) << classicLines[0];
    EXPECT_EQ(classicLines[1].substr(0, 9), "160,mine,");

    // The second row is empty, leaving interferer 1 alone, yet it still gets a verdict. The third
    // row fails on "x": its inputs are echoed, its result cells stay empty, the message follows,
    // and that one failure makes status 1.
    const Result withThem = BatchOf("Interferer 2 position,Interferer 2 power,Interferer 2 Hant,Interferer 2 PR\n"
                                    "60,10,150,10\n"
                                    ",,,\n"
                                    "x,10,150,10\n");
    const auto lines = Lines(withThem.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with("Separation (steady),Separation (tropo),Verdict,Error")) << lines[0];
    EXPECT_NE(lines[1].find(",\"Protected to "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",\"Protected to "), std::string::npos) << lines[2];  // interferer 1 alone
    EXPECT_NE(lines[3].find("x,10,150,10,,,,,,,,,Interferer 2 position (km): 'x' is not"), std::string::npos)
        << lines[3];
    EXPECT_EQ(withThem.status, 1);

    // With them "Verdict" is a column the output adds.
    std::istringstream in("Interferer 2 position,Verdict\n60,x\n");
    // With interferer 2 named, an input column called Verdict clashes with the column the output
    // adds, so RunBatch throws instead of writing.
    std::ostringstream out;
    EXPECT_THROW(fsi::RunBatch(in, out, fsi::FormState{}, fsi::PassColumns{}), std::exception);
}

}  // namespace
