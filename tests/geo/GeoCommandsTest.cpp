/*
 * Runs the geo sub-commands through RunGeoCommand with string streams and checks the exit status,
 * standard output and error output exactly for each case. The distance cases cover decimal and
 * degree-minute positions, the leading "--", negative positions, parse and range errors, and wrong
 * argument counts. The locator cases cover lower case, malformed locators and locators of the
 * wrong length. A last test shows that only the two exact sub-command names are recognised.
 */
#include "cli/GeoCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace fsi {
namespace {

// One invocation with its expected exit status and the whole text expected on each stream; an
// empty string means nothing may be written there.
struct CommandCase {
    std::vector<std::string> args;  // from the sub-command name on
    int status;
    std::string out;
    std::string err;
};

// Each argument is bracketed in the trace, so an empty argument still shows in a failure message,
// e.g. "[distance] [0] [0] [] [0] ".
void Check(const CommandCase& c)
{
    std::string line;
    for (const auto& a : c.args) line += "[" + a + "] ";
    SCOPED_TRACE(line);
    std::ostringstream out;
    std::ostringstream err;
    // The streams are compared whole, so trailing newlines and the padding of the distance to a
    // fixed width (" 88.3", "  0.0", "20016.0") must match exactly.
    EXPECT_EQ(RunGeoCommand(c.args, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
}

TEST(GeoCommands, Distance)
{
    // "50 30" is read as degrees and minutes, 50.5, so it meets "50.5" at 0.0 km. A leading minus
    // applies to the whole position: "-4 30" equals -4.5. Only one leading "--" is dropped; a
    // second is taken as a latitude. Errors name the argument (latitude A, longitude B) and stop
    // at the first bad one.
    const CommandCase cases[] = {
        {{"distance", "0", "0", "0", "90"}, 0, "10008.0  km\n", ""},
        {{"distance", "0", "0", "0", "180"}, 0, "20016.0  km\n", ""},
        // latitude before longitude: swapped, these would be some 130 km apart
        {{"distance", "50.854167", "4.375", "50.5625", "5.541667"}, 0, " 88.3  km\n", ""},
        {{"distance", "50 30", "4", "50.5", "4"}, 0, "  0.0  km\n", ""},
        // arguments starting with "-" are positions, not options
        {{"distance", "-4 30", "-0 30", "-4.5", "-0.5"}, 0, "  0.0  km\n", ""},
        // "--" ends the options; only the first one, before the positions
        {{"distance", "--", "-4 30", "-0 30", "-4.5", "-0.5"}, 0, "  0.0  km\n", ""},
        {{"distance", "--", "--", "0", "0", "0"}, 1, "", "latitude A: '--' is not a valid floating point value.\n"},
        {{"distance", "0", "--", "0", "0", "0"}, 1, "", "usage: fsi-study distance LAT_A LON_A LAT_B LON_B\n"},
        {{"distance", "--", "0", "0", "0"}, 1, "", "usage: fsi-study distance LAT_A LON_A LAT_B LON_B\n"},
        {{"distance", "0", "0", "", "0"}, 1, "", "latitude B: '' is not a valid floating point value.\n"},
        {{"distance", "50,5", "0", "0", "0"}, 1, "", "latitude A: '50,5' is not a valid floating point value.\n"},
        {{"distance", "50 30 15", "0", "0", "0"},
         1,
         "",
         "latitude A: '50 30 15' is not a valid position (dd.dddd or dd mm.mm)\n"},
        // Positions off the globe, and values that would make no distance
        {{"distance", "91", "0", "0", "0"}, 1, "", "latitude A: Latitude '91' is outside -90 to 90 degrees.\n"},
        {{"distance", "0", "0", "-90.0001", "0"},
         1,
         "",
         "latitude B: Latitude '-90.0001' is outside -90 to 90 degrees.\n"},
        {{"distance", "0", "1e308", "0", "-1e308"},
         1,
         "",
         "longitude A: Longitude '1e308' is outside -180 to 180 degrees.\n"},
        {{"distance", "0", "0", "0", "-180.5"},
         1,
         "",
         "longitude B: Longitude '-180.5' is outside -180 to 180 degrees.\n"},
        {{"distance", "1.79e308 1e308", "0", "0", "0"},
         1,
         "",
         "latitude A: '1.79e308 1e308' is not a valid position (dd.dddd or dd mm.mm)\n"},
        {{"distance", "90", "180", "-90", "-180"}, 0, "20016.0  km\n", ""},
        {{"distance", "0", "0", "0"}, 1, "", "usage: fsi-study distance LAT_A LON_A LAT_B LON_B\n"},
        {{"distance", "0", "0", "0", "0", "0"}, 1, "", "usage: fsi-study distance LAT_A LON_A LAT_B LON_B\n"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(GeoCommands, Locator)
{
    // Expected output of the JO20EU/JO20SN pair: for each locator, the longitude in decimal and in
    // degrees-minutes-seconds, then the latitude the same way, and last the distance between them.
    const std::string jo20 =
        "4.375000\n4E22  30.0\n50.854167\n50N51  15.0\n5.541667\n5E32  30.0\n50.562500\n50N33  45.0\n 88.3  km\n";
    // Lower case is accepted. ZZ99ZZ is valid and decodes beyond the globe without a range error.
    // A bad character gives the generic message; a wrong length names the locator. One locator
    // alone gives the usage line.
    const CommandCase cases[] = {
        {{"locator", "JO20EU", "JO20SN"}, 0, jo20, ""},
        {{"locator", "jo20eu", "jo20sn"}, 0, jo20, ""},
        {{"locator", "--", "JO20EU", "JO20SN"}, 0, jo20, ""},
        {{"locator", "--", "JO20EU"}, 1, "", "usage: fsi-study locator LOC1 LOC2\n"},
        {{"locator", "ZZ99ZZ", "ZZ99ZZ"},
         0,
         "340.125000\n340E7  30.0\n170.062500\n170N3  45.0\n340.125000\n340E7  30.0\n170.062500\n170N3  45.0\n"
         "  0.0  km\n",
         ""},
        {{"locator", "JO2OEU", "JO20SN"}, 1, "", "WW locator error ?!\n"},
        {{"locator", "JO20EU", "JO20S-"}, 1, "", "WW locator error ?!\n"},
        {{"locator", "JO20", "JO20SN"}, 1, "", "WW locator 'JO20' is not six characters long.\n"},
        {{"locator", "JO20EU", "jo20snx"}, 1, "", "WW locator 'jo20snx' is not six characters long.\n"},
        {{"locator", "JO2OEU", ""}, 1, "", "WW locator '' is not six characters long.\n"},
        {{"locator", "JO20EU"}, 1, "", "usage: fsi-study locator LOC1 LOC2\n"},
    };
    for (const auto& c : cases) Check(c);
}

TEST(GeoCommands, OnlyTheTwoNamesAreGeoCommands)
{
    EXPECT_TRUE(IsGeoCommand("distance"));
    EXPECT_TRUE(IsGeoCommand("locator"));
    // The match is exact and case-sensitive: options, other capitalisations, prefixes and
    // extensions of the two names are all refused.
    for (const char* name : {"", "--help", "--set", "Distance", "locators", "dist"}) EXPECT_FALSE(IsGeoCommand(name));
}

}  // namespace
}  // namespace fsi
