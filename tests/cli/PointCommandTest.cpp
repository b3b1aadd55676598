/*
 * Tests the point command, which reads propagation options and prints one heading line and one
 * line holding the field strength E and the basic transmission loss Lb. Each test runs the command
 * with in-memory output and error streams and checks the exit status, both streams and the printed
 * numbers. Those numbers are compared with the model's own functions. For the default edition the
 * test builds the station inputs directly; for edition 1 it calls the older path function. Bad
 * input must exit with status 1, print nothing on standard output and name the offending option on
 * standard error.
 */
#include "cli/PointCommand.h"

#include "common/NumberText.h"
#include "model/P1546v6Profile.h"
#include "model/PathProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Captures one run: the command's exit status and all text written to standard output and standard
// error.
struct PointRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the command on string streams, so a test can inspect exactly what was printed without
// touching the console.
PointRun Point(std::vector<std::string> args)
{
    std::ostringstream out, err;
    PointRun r;
    r.status = fsi::RunPointCommand(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The two values of a successful run.
std::pair<double, double> Values(const PointRun& r)
{
    // These are non-fatal checks, so the two numbers are still parsed after a failure and the test
    // reports every mismatch.
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t heading = r.out.find('\n');
    EXPECT_EQ(r.out.substr(0, heading), "E (dBuV/m),Lb (dB)");
    // Everything after the heading must be exactly one line that ends in a newline; the newline is
    // dropped before splitting at the comma.
    std::string line = r.out.substr(heading + 1);
    EXPECT_EQ(line.back(), '\n');
    line.pop_back();
    const std::size_t comma = line.find(',');
    return {fsi::ParseDecimal(line.substr(0, comma)), fsi::ParseDecimal(line.substr(comma + 1))};
}

// The smallest complete set of options for a default-edition run: 900 MHz, 10 % time, 20 km of
// land, a 30 m transmitting antenna and a 1.5 m receiver in an urban area.
const std::vector<std::string> kBase = {"--frequency", "900", "--time", "10",  "--zones", "Land:20",
                                        "--ha",        "30",  "--h2",   "1.5", "--area",  "Urban"};

// Appends the extra options after the base ones, so an option present in both appears twice; one
// of the bad-option cases relies on this.
std::vector<std::string> With(std::vector<std::string> extra, std::vector<std::string> args = kBase)
{
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(PointCommand, PrintsTheHeadingAndBothValuesToFourDecimals)
{
    const PointRun r = Point(kBase);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    fsi::p1546v6::StationInputs in;
    in.frequencyMHz = 900;
    in.timePercent = 10;
    in.haM = in.heffM = 30;
    in.h2M = 1.5;
    in.area = fsi::p1546v6::ReceiverArea::Urban;
    in.r2M = 15;  // the area's usual clutter height
    const double e = fsi::p1546v6::FieldProfile(in).At(20);
    // Lb is derived from E for 1 kW e.r.p. as 139.3 − E + 20·log10(f); at 900 MHz the last term is
    // 59.085, so Lb = 198.385 − E. Both values are expected with four decimals.
    EXPECT_EQ(r.out, "E (dBuV/m),Lb (dB)\n" + fsi::FormatFixed(e, 0, 4) + "," +
                         fsi::FormatFixed(139.3 - e + 20 * std::log10(900.0), 0, 4) + "\n");
}

TEST(PointCommand, DefaultsAndScaling)
{
    const auto [e, lb] = Values(Point(kBase));
    // --heff defaults to --ha, --locations to 50, --R2 to the area's usual
    // value, --edition to 6, --erp to 1 kW.
    EXPECT_EQ(Values(Point(With({"--heff", "30", "--locations", "50", "--R2", "15", "--edition", "6", "--erp", "1"}))),
              std::make_pair(e, lb));
    // The e.r.p. moves the field, never the basic transmission loss.
    const auto [e10, lb10] = Values(Point(With({"--erp", "10"})));
    // Going from 1 kW to 10 kW adds 10·log10(10) = 10 dB to the field. Near equality allows for
    // rounding at the fourth printed decimal, while Lb must print identically.
    EXPECT_NEAR(e10, e + 10, 1e-4);
    EXPECT_EQ(lb10, lb);
    // Zero clutter heights, as the validation logs give for open sites.
    EXPECT_EQ(Point(With({"--R2", "0", "--R1", "0"})).status, 0);
    // A location percentage other than the 50 % default must move the field.
    EXPECT_NE(Values(Point(With({"--locations", "10"}))).first, e);
}

TEST(PointCommand, BadOrMissingOptionsAreNamed)
{
    struct Case {
        std::vector<std::string> args;
        // The text expected on standard error: usually the option's name, but for an over-long
        // path it is part of the message ("1000 km").
        std::string named;
    } const cases[] = {
        {{"--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5", "--area", "Urban"}, "--frequency"},
        {With({"--frequency", "x"},
              {"--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5", "--area", "Urban"}),
         "--frequency"},
        {With({"--frequency", "4500"},
              {"--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5", "--area", "Urban"}),
         "--frequency"},
        {{"--frequency", "900", "--time", "60", "--zones", "Land:20", "--ha", "30", "--h2", "1.5", "--area", "Urban"},
         "--time"},
        {With({"--locations", "100"}), "--locations"},
        {{"--frequency", "900", "--time", "10", "--zones", "Mud:20", "--ha", "30", "--h2", "1.5", "--area", "Urban"},
         "--zones"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land20", "--ha", "30", "--h2", "1.5", "--area", "Urban"},
         "--zones"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land:5,Sea:0", "--ha", "30", "--h2", "1.5", "--area",
          "Urban"},
         "--zones"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land:20", "--ha", "-3", "--h2", "1.5", "--area", "Urban"},
         "--ha"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "0.5", "--area", "Urban"},
         "--h2"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5", "--area", "Forest"},
         "--area"},
        {{"--frequency", "900", "--time", "10", "--zones", "Land:20", "--ha", "30", "--h2", "1.5"}, "--area"},
        {With({"--R2", "-1"}), "--R2"},
        {With({"--erp", "0"}), "--erp"},
        {With({"--edition", "2"}), "--edition"},
        {With({"--hb", "40"}), "--hb"},
        {With({"--terrain", "--htter", "100"}), "--hrter"},
        {With({"--terrain", "--locations", "10"}), "--wa"},
        {With({"--ha", "40"}), "--ha"},  // given twice
        {With({"--colour", "red"}), "--colour"},
        {With({"--wa"}), "--wa"},  // no value
        // An all-sea path needs an effective height of 3 m.
        {{"--frequency", "900", "--time", "10", "--zones", "Warm:20", "--ha", "2", "--h2", "5", "--area", "Sea"},
         "--ha"},
        {{"--frequency", "900", "--time", "10", "--zones", "Warm:20", "--ha", "20", "--heff", "2", "--h2", "5",
          "--area", "Sea"},
         "--heff"},
        {With({"--zones", "Land:1001"},
              {"--frequency", "900", "--time", "10", "--ha", "30", "--h2", "1.5", "--area", "Urban"}),
         "1000 km"},
    };
    // Every case must fail with status 1 and leave standard output empty, so a rejected run never
    // prints a partial result.
    for (const auto& c : cases) {
        const PointRun r = Point(c.args);
        EXPECT_EQ(r.status, 1) << c.named;
        EXPECT_TRUE(r.out.empty()) << c.named << ": " << r.out;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.named << ": " << r.err;
    }
}

TEST(PointCommand, EditionOneIsTheStudysModel)
{
    // The edition-1 model takes only time, frequency, antenna height and zones; no receiver
    // options are given.
    const std::vector<std::string> base = {"--edition", "1", "--frequency", "450", "--time", "5", "--ha", "75"};
    struct Case {
        std::string zones;
        double distanceKm, seaKm;
        std::optional<fsi::itu1546::SeaType> sea;
    } const cases[] = {{"Land:40", 40, 0, std::nullopt},
                       {"Land:30,Warm:10", 40, 10, fsi::itu1546::SeaType::Warm},
                       {"Sea:10,Land:20,Cold:5", 35, 15, fsi::itu1546::SeaType::Cold}};
    for (const auto& c : cases) {
        // The zone lists set the total distance and the sea distance. For "Sea:10,Land:20,Cold:5"
        // that is 35 km in all and 15 km of sea, and the plain Sea zone takes the Cold type of the
        // other sea zone.
        const double e = fsi::itu1546::FieldStrengthOnPath(5, c.sea, 450, 75, c.distanceKm, c.seaKm);
        const auto [printed, lb] = Values(Point(With({"--zones", c.zones}, base)));
        // 5e-5 is half a unit in the fourth printed decimal, so the printed value must be the
        // reference value rounded.
        EXPECT_NEAR(printed, e, 5e-5) << c.zones;
        EXPECT_NEAR(lb, 139.3 - e + 20 * std::log10(450.0), 5e-5) << c.zones;
    }
    // What the 2003 model has no use for is refused, by name.
    for (const auto& option : std::vector<std::vector<std::string>>{{"--h2", "1.5"},
                                                                    {"--area", "Urban"},
                                                                    {"--heff", "75"},
                                                                    {"--R2", "10"},
                                                                    {"--R1", "0"},
                                                                    {"--locations", "50"},
                                                                    {"--terrain"},
                                                                    {"--tca", "1"}}) {
        // The refused option is placed after the zones and appended to the edition-1 base, so it
        // is the only thing wrong with the run.
        const PointRun r = Point(With(With(option, {"--zones", "Land:40"}), base));
        EXPECT_EQ(r.status, 1) << option[0];
        EXPECT_NE(r.err.find(option[0]), std::string::npos) << r.err;
    }
    // Sea zones of two different types cannot be combined on one path in this model.
    const PointRun mixedSeas = Point(With({"--zones", "Cold:10,Warm:10"}, base));
    EXPECT_EQ(mixedSeas.status, 1);
    EXPECT_NE(mixedSeas.err.find("--zones"), std::string::npos);
}

TEST(PointCommand, HelpNamesEveryOption)
{
    // Help succeeds with status 0 and needs no other options.
    const PointRun r = Point({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--edition", "--frequency", "--time",  "--locations", "--zones",   "--ha", "--heff",
                               "--h2",      "--R2",        "--area",  "--R1",        "--terrain", "--hb", "--tca",
                               "--eff1",    "--eff2",      "--htter", "--hrter",     "--wa",      "--erp"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
