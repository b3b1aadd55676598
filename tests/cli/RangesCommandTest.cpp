/*
 * Tests the study command's --ranges output: a CSV of seven named ranges in kilometres, written to
 * standard output for "-" or to a named file. The study runs through the shared Study helper,
 * which returns status, output and error text, and file tests run inside a temporary folder whose
 * contents are listed afterwards. The tests check that the values stay the same when other outputs
 * are also requested. A target file is replaced in full, and a failing study leaves any existing
 * file untouched and creates no new one. A standard output that cannot be written to gives status
 * 1 and a fixed message.
 */
#include "cli/StudyCommand.h"

#include "SinkFolder.h"
#include "TempFolder.h"
#include "CommandRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using fsi::test::Result;
using fsi::test::Study;

// Both stations 1000 W at 37.5 m on 100 MHz: the wanted field is the
// tabulated 50 % curve, 15.524 dBuV/m at 100 km and 45.097 at 25 km.
std::vector<std::string> OnTheTabulatedCurve(std::vector<std::string> more)
{
    // The E minimum and E median thresholds match the tabulated field at 100 km and 25 km, so the
    // two noise-limited ranges come out as 100.0 and 25.0.
    std::vector<std::string> args = {"--set", "Power wanted=1000",    "--set", "Power interferer=1000",
                                     "--set", "Frequency=100",        "--set", "Hant wanted=37.5",
                                     "--set", "Hant interferer=37.5", "--set", "E minimum=15.524",
                                     "--set", "E median=45.097",      "--set", "Protection Ratio=3"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(RangesCommand, SevenNamedValuesOnStandardOutput)
{
    struct Case {
        std::vector<std::string> sets;
        std::string csv;
    } const cases[] = {
        // No interference at all (-300 dB): E min decides; the radius is met from 1 km on.
        {{"--set", "Other PR=-300", "--set", "Service radius=25"},
         "Range,km\n"
         "Noise-limited (E min),100.0\n"
         "Noise-limited (E comfort),25.0\n"
         "Interference-limited (steady),>199.0\n"
         "Interference-limited (tropo),>199.0\n"
         "Usable,100.0\n"
         "Separation (steady),26.0\n"
         "Separation (tropo),26.0\n"},
        // Too close for an interference range, and no radius: nothing to separate.
        {{"--set", "Other PR=0", "--set", "Distance=1"},
         "Range,km\n"
         "Noise-limited (E min),100.0\n"
         "Noise-limited (E comfort),25.0\n"
         "Interference-limited (steady),\xE2\x80\x94\n"
         "Interference-limited (tropo),\xE2\x80\x94\n"
         "Usable,\xE2\x80\x94\n"
         "Separation (steady),\xE2\x80\x94\n"
         "Separation (tropo),\xE2\x80\x94\n"},
    };
    // "-" sends the CSV to standard output, where it must be the only text printed.
    for (const auto& c : cases) {
        auto args = OnTheTabulatedCurve(c.sets);
        args.insert(args.end(), {"--ranges", "-"});
        // Each separation is 1 km beyond the distance to be covered: a 25 km radius gives 26.0.
        const Result r = Study(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.csv);
    }
}

TEST(RangesCommand, SameStudySameValuesWhateverElseIsAsked)
{
    // Equal stations at 0 dB: the steady interference-limited range is D / 2.
    const auto args = OnTheTabulatedCurve({"--set", "Other PR=0", "--set", "Distance=200", "--ranges", "-"});
    const Result alone = Study(args);
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(alone.out.find("Interference-limited (steady),100.0\n"), std::string::npos) << alone.out;

    // Asking for a table and levels as well, in files whose content is not checked, must leave the
    // ranges printed on standard output unchanged.
    auto withTable = args;
    withTable.insert(withTable.begin(),
                     {"--table", fsi::test::SinkFile("t.csv"), "--levels", fsi::test::SinkFile("l.csv")});
    EXPECT_EQ(Study(withTable).out, alone.out);
}

class RangesFile : public fsi::test::TempFolder {};

TEST_F(RangesFile, WrittenWholeAndReplaced)
{
    const auto file = Path("ranges.csv");
    // The old content is longer than the new CSV, so any leftover tail would show up if the file
    // were overwritten without being truncated.
    WriteBytes(file, "old content that is longer than the new one, to see it go entirely\n");
    const Result r = Study(OnTheTabulatedCurve({"--set", "Other PR=-300", "--ranges", file.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // No radius: the usable range, 100 km, is met from 1 km on.
    EXPECT_EQ(ReadBytes(file), "Range,km\n"
                               "Noise-limited (E min),100.0\n"
                               "Noise-limited (E comfort),25.0\n"
                               "Interference-limited (steady),>199.0\n"
                               "Interference-limited (tropo),>199.0\n"
                               "Usable,100.0\n"
                               "Separation (steady),101.0\n"
                               "Separation (tropo),101.0\n");
    // Only the target file remains, so no side file is left beside it.
    EXPECT_EQ(Entries(), std::vector<std::string>{"ranges.csv"});
}

TEST_F(RangesFile, AFailedStudyWritesNoFile)
{
    struct Case {
        std::vector<std::string> sets;
        const char* err;
    } const cases[] = {
        {{"--set", "Service radius=25 km"}, "Service radius (km): '25 km' is not a valid floating point value.\n"},
        {{"--set", "E minimum=low"}, "E min (12 dB SINAD) (dBµV/m): 'low' is not a valid floating point value.\n"},
        {{"--set", "Hant wanted=1300"}, "Wanted Hant (m): Antenna height 1300 m is outside 0 to 1200 m.\n"},
    };
    // A table file is requested as well, and it must not appear; the ranges file must keep its
    // earlier bytes.
    for (const auto& c : cases) {
        const auto ranges = Path("ranges.csv"), table = Path("table.csv");
        WriteBytes(ranges, "before\n");
        auto args = c.sets;
        args.insert(args.end(), {"--table", table.string(), "--ranges", ranges.string()});
        const Result r = Study(args);
        EXPECT_EQ(r.status, 1) << c.sets[1];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadBytes(ranges), "before\n") << c.sets[1];
        EXPECT_EQ(Entries(), std::vector<std::string>{"ranges.csv"}) << c.sets[1];
    }
}

TEST_F(RangesFile, WithThePicture)
{
    const auto ranges = Path("ranges.csv"), picture = Path("study.png");
    const Result r = Study({"--picture", picture.string(), "--ranges", ranges.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The file written alongside a picture must equal the CSV that a stand-alone run with the same
    // defaults prints.
    EXPECT_EQ(ReadBytes(ranges), Study({"--ranges", "-"}).out);

    // A radius that is no number stops the run before the picture is written.
    const Result bad = Study(
        {"--set", "Service radius=x", "--picture", Path("other.png").string(), "--ranges", Path("other.csv").string()});
    EXPECT_EQ(bad.status, 1);
    // Neither other.png nor other.csv is created by the failed run.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"ranges.csv", "study.png"}));
}

TEST(RangesCommand, StandardOutputThatFails)
{
    std::ostringstream err;
    std::ostream broken(nullptr);  // every write fails
    // The failure is reported through the error stream and status 1, not left silent.
    EXPECT_EQ(fsi::RunStudyCommand({"--ranges", "-"}, broken, err), 1);
    EXPECT_EQ(err.str(), "Unable to write to standard output.\n");
}

TEST(RangesCommand, Help)
{
    const Result r = Study({"--help"});
    // Help must document the option, the CSV heading and the name of the radius setting, each in
    // the quoted form shown.
    for (const char* text : {"--ranges FILE", "\"Range,km\"", "\"Service radius\""})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
