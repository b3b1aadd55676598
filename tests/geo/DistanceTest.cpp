/*
 * Checks the geographic helpers behind the distance calculator. GreatCircleDistance is tested on
 * exact fractions of the circumference, symmetry and finite results at the extremes.
 * NormalizePositionText rewrites 'degrees minutes' into decimal degrees with four decimals and
 * throws on malformed text. ComputeDistanceLabel normalizes the four PositionFields in place,
 * parses them and formats the label; the last tests pin the order of rewriting and reading, since
 * an error leaves earlier fields already changed.
 */
#include "common/Error.h"
#include "geo/Geo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace fsi {
namespace {

constexpr const char* kNotAPosition = "' is not a valid position (dd.dddd or dd mm.mm)";

// Returns the message of the Error thrown by call, or '(no error)', so a missing throw shows up as
// a mismatch that names it.
std::string ErrorOf(auto&& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

// ---- GreatCircleDistance -------------------------------------------------

struct DistanceCase {
    double lonA, latA, lonB, latB;
    double km;
};

TEST(GreatCircleDistance, QuarterHalfAndThirdOfTheCircumference)
{
    // The expected values imply a circumference of 40032 km: a quarter is 10008, a third 13344 and
    // a half 20016, and the 1e-9 tolerance demands them almost exactly. Longitude 190 is included,
    // and so is a start at the pole, where longitude does not matter.
    const DistanceCase cases[] = {
        {0, 0, 90, 0, 10008.0},  {0, 0, 120, 0, 13344.0},  {0, 0, 180, 0, 20016.0},  {0, 0, 0, 90, 10008.0},
        {0, 0, -90, 0, 10008.0}, {0, -90, 0, 90, 20016.0}, {10, 0, 190, 0, 20016.0}, {45, 90, -135, 0, 10008.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lonA << "," << c.latA << " -> " << c.lonB << "," << c.latB);
        EXPECT_NEAR(GreatCircleDistance(c.lonA, c.latA, c.lonB, c.latB), c.km, 1e-9);
        EXPECT_NEAR(GreatCircleDistance(c.lonB, c.latB, c.lonA, c.latA), c.km, 1e-9);
    }
}

TEST(GreatCircleDistance, EqualPointsGiveExactlyZeroEvenWhereTheFormulaWouldNot)
{
    for (double lat : {0.0, 50.8455, -89.999, 90.0})
        for (double lon : {0.0, 4.3509, -179.5, 340.125}) EXPECT_EQ(GreatCircleDistance(lon, lat, lon, lat), 0.0);
}

TEST(GreatCircleDistance, SymmetricInAAndB)
{
    const DistanceCase cases[] = {
        {4.375, 50.854167, 5.541667, 50.5625, 0}, {-73.9, 40.7, 151.2, -33.9, 0}, {0.0001, 0, 0, 0.0001, 0}};
    // Swapping the points must give the identical double, not just a close one.
    for (const auto& c : cases)
        EXPECT_EQ(GreatCircleDistance(c.lonA, c.latA, c.lonB, c.latB),
                  GreatCircleDistance(c.lonB, c.latB, c.lonA, c.latA));
}

// Near-equal and near-antipodal points push the cosine to +-1, where a sum
// rounded the wrong way would make the square root NaN.
TEST(GreatCircleDistance, StaysFiniteAndInRangeAtTheExtremes)
{
    const double steps[] = {1e-12, 1e-9, 1e-7, 1e-5, 1e-3};
    for (double lat = -89.5; lat <= 89.5; lat += 7.25) {
        for (double lon = -180; lon <= 180; lon += 33.5) {
            for (double step : steps) {
                const double near[][2] = {{lon + step, lat}, {lon, lat + step}, {lon + step, lat - step}};
                for (const auto& b : near) {
                    const double d = GreatCircleDistance(lon, lat, b[0], b[1]);
                    ASSERT_TRUE(std::isfinite(d)) << lon << "," << lat << " step " << step;
                    ASSERT_GE(d, 0.0);
                    // A step of at most 1e-3 degrees covers well under 1 km anywhere, so every
                    // near result must fall in [0, 1).
                    ASSERT_LT(d, 1.0);
                }
                // Adding 180 to the longitude and negating the latitude gives the antipode; the
                // step nudges the point off it, so the result must lie just under the half
                // circumference of 20016.
                const double far = GreatCircleDistance(lon, lat, lon + 180 + step, -lat + step);
                ASSERT_TRUE(std::isfinite(far)) << lon << "," << lat << " step " << step;
                ASSERT_LE(far, 20016.0 + 1e-9);
                ASSERT_GT(far, 20015.0);
            }
        }
    }
}

// ---- Position texts ------------------------------------------------------

TEST(NormalizePositionText, RewritesDegreesAndMinutes)
{
    const struct {
        const char* text;
        const char* normalized;
    } cases[] = {
        {"50 30", "50.5000"},
        {"50 30.5", "50.5083"},
        {"4 0", "4.0000"},
        {"0 0.6", "0.0100"},
        {"+4 30", "4.5000"},
        {"-4 30", "-4.5000"},  // the minutes take the sign of the degrees
        {"-0 30", "-0.5000"},  // also when the degrees are minus zero
        {"-0 0", "-0.0000"},
        {"-179 57.5", "-179.9583"},
        {"5e1 3e1", "50.5000"},    // exponents are numbers too
        {"50\t 30\t", "50.5000"},  // tabs next to a number are not blanks
        {"4 75", "5.2500"},        // minutes are not range-checked
        // no blank: left alone, read later as decimal degrees
        {"50.8455", "50.8455"},
        {"-4.5", "-4.5"},
        {"", ""},
        {"abc", "abc"},
        {"50\t30", "50\t30"},
    };
    // Minutes are divided by 60 and added with the sign of the degrees: '50 30.5' gives 50 +
    // 30.5/60 = 50.50833, printed as 50.5083. Text with no blank comes back untouched, and a tab
    // does not count as a blank.
    for (const auto& c : cases) EXPECT_EQ(NormalizePositionText(c.text), c.normalized) << "'" << c.text << "'";
}

TEST(NormalizePositionText, RefusesWhatItCannotReadNamingTheText)
{
    const char* const texts[] = {
        "50 30 15",  // seconds are no part of the format
        "50  30",    // two blanks
        "50 30 ",    // a blank at the end after a full position
        "50 ",       // empty minutes
        " 50",       // empty degrees
        " ",
        "4 -30",  // the minutes have no sign of their own
        "-4 -30",   "x 30", "50 3x", "50,5 30", "inf 30", "50 nan",
    };
    // Every refusal reports the whole text in quotes, followed by the format hint in
    // kNotAPosition.
    for (const char* text : texts)
        EXPECT_EQ(ErrorOf([&] { NormalizePositionText(text); }), "'" + std::string(text) + kNotAPosition);
}

// ---- The distance calculator's action ------------------------------------

TEST(ComputeDistanceLabel, WorkedValues)
{
    const struct {
        PositionFields fields;  // latitude A, longitude A, latitude B, longitude B
        // The label is one decimal right-aligned in five characters, then two blanks and km. For
        // example, 0.9 degrees along the equator is 0.9 × 10008 / 90 = 100.08, shown as 100.1.
        const char* lblDX;
    } cases[] = {
        {{"0", "0", "0", "90"}, "10008.0  km"},
        {{"0", "0", "0", "120"}, "13344.0  km"},
        {{"0", "0", "0", "180"}, "20016.0  km"},
        {{"0", "0", "90", "0"}, "10008.0  km"},
        {{"50.8455", "4.3509", "50.8455", "4.3509"}, "  0.0  km"},
        {{"50 30", "4", "50.5", "4"}, "  0.0  km"},
        {{"-4 30", "-0 30", "-4.5", "-0.5"}, "  0.0  km"},
        {{"50.854167", "4.375", "50.5625", "5.541667"}, " 88.3  km"},
        {{"50.5625", "5.541667", "50.854167", "4.375"}, " 88.3  km"},
        {{"50 51.25", "4 22.5", "50 33.75", "5 32.5"}, " 88.3  km"},
        {{"0", "0", "0", "0.001"}, "  0.1  km"},
        {{"0", "0", "0", "0.9"}, "100.1  km"},
    };
    for (const auto& c : cases) {
        // ComputeDistanceLabel rewrites the fields in place, so each case works on a copy of the
        // const table entry.
        PositionFields fields = c.fields;
        EXPECT_EQ(ComputeDistanceLabel(fields), c.lblDX)
            << c.fields.edtLATA << " / " << c.fields.edtLONA << " -> " << c.fields.edtLATB << " / " << c.fields.edtLONB;
    }
}

TEST(ComputeDistanceLabel, DegreesAndMinutesAreRewrittenInTheFields)
{
    PositionFields fields{"50 30", "-4 30", "50.5", "-0 7.5"};
    EXPECT_EQ(ComputeDistanceLabel(fields), "309.4  km");
    EXPECT_EQ(fields.edtLATA, "50.5000");
    EXPECT_EQ(fields.edtLONA, "-4.5000");
    EXPECT_EQ(fields.edtLATB, "50.5");
    // Only fields holding a degree-minute blank change: '-0 7.5' becomes -7.5/60 = -0.125, while
    // '50.5' keeps its spelling.
    EXPECT_EQ(fields.edtLONB, "-0.1250");

    // A second press finds decimal degrees and leaves them as they are.
    const PositionFields once = fields;
    // The rewritten fields hold no blank any more, so a second call leaves them alone and gives
    // the same label.
    EXPECT_EQ(ComputeDistanceLabel(fields), "309.4  km");
    EXPECT_EQ(fields.edtLATA, once.edtLATA);
    EXPECT_EQ(fields.edtLONA, once.edtLONA);
    EXPECT_EQ(fields.edtLONB, once.edtLONB);
}

TEST(ComputeDistanceLabel, EmptyLatitudeBFailsAfterAHasBeenRewritten)
{
    PositionFields fields{"50 30", "4 30", "", "5"};
    // An empty field passes normalization unchanged and fails only in ParseDecimal, by which time
    // both A fields have been rewritten.
    EXPECT_EQ(ErrorOf([&] { ComputeDistanceLabel(fields); }), "'' is not a valid floating point value");
    EXPECT_EQ(fields.edtLATA, "50.5000");
    EXPECT_EQ(fields.edtLONA, "4.5000");
    EXPECT_EQ(fields.edtLATB, "");
}

TEST(ComputeDistanceLabel, StopsAtTheFirstFieldItCannotRewrite)
{
    PositionFields fields{"50 30", "4 30", "50 30 15", "5 30"};
    // The normalization error is thrown before edtLONB is reached, so that field keeps its
    // degree-minute text.
    EXPECT_EQ(ErrorOf([&] { ComputeDistanceLabel(fields); }), std::string("'50 30 15") + kNotAPosition);
    EXPECT_EQ(fields.edtLATA, "50.5000");
    EXPECT_EQ(fields.edtLONA, "4.5000");
    EXPECT_EQ(fields.edtLATB, "50 30 15");
    EXPECT_EQ(fields.edtLONB, "5 30");  // never reached
}

TEST(ComputeDistanceLabel, ReadsLongitudeABeforeLatitudeA)
{
    PositionFields fields{"north", "east", "1", "2"};
    // Words without blanks survive normalization, so the first ParseDecimal failure reveals the
    // read order: longitude A, then latitude A, then longitude B before latitude B.
    EXPECT_EQ(ErrorOf([&] { ComputeDistanceLabel(fields); }), "'east' is not a valid floating point value");
    fields = {"north", "1", "2", "west"};
    EXPECT_EQ(ErrorOf([&] { ComputeDistanceLabel(fields); }), "'north' is not a valid floating point value");
    fields = {"1", "2", "south", "west"};
    EXPECT_EQ(ErrorOf([&] { ComputeDistanceLabel(fields); }), "'west' is not a valid floating point value");
}

}  // namespace
}  // namespace fsi
