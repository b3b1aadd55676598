/*
 * Checks FieldStrength1546, which turns a time code, a path code, frequency, antenna height and
 * distance into a field strength from the stored curves. The file rebuilds each expected value
 * itself with LogInterp and CurveAt, from stored values alone, and compares it with the model's
 * result. The comparisons cover tabulated points, points inside and beyond brackets, the order
 * distance, height, frequency, and the rule for land antennas below 10 m. The last test pins the
 * start of each error message for inputs the model refuses.
 */
#include "common/Error.h"
#include "model/CurveSet.h"
#include "model/Itu1546.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using fsi::itu1546::CurveValue;
using fsi::itu1546::DistanceIndex;
using fsi::itu1546::FieldStrength1546;
using fsi::itu1546::TabulatedDistance;

// Straight line in log10(x) through (x1, a) and (x2, b), extended outside [x1, x2]. With a = 0, b
// = 10, x1 = 10, x2 = 40 and x = 20 it gives 10 × log10 2 / log10 4 = 5.
double LogInterp(double a, double b, double x, double x1, double x2)
{
    return a + (b - a) * std::log10(x / x1) / std::log10(x2 / x1);
}

// A curve at any distance, computed here from the stored values alone.
double CurveAt(const std::string& name, double d)
{
    // DistanceIndex gives the lower end of the bracket, so 33 km gives index 22 (30 km) and the
    // 30..35 km segment. Below 1 km it gives 1, so the 1..2 km segment is extended downwards.
    int i = DistanceIndex(d);
    // Exactly 1000 km has no upper neighbour, so the stored value is returned as it is.
    if (i == 78 && d == 1000) return CurveValue(name, 78);
    if (i == 78) i = 77;  // beyond 1000 km the last segment goes on
    return LogInterp(CurveValue(name, i), CurveValue(name, i + 1), d, TabulatedDistance(i), TabulatedDistance(i + 1));
}

TEST(FieldStrength1546, PublishedExamples)
{
    struct Case {
        const char* time;
        double f, h, d, expected;
    } const cases[] = {
        {"50", 100, 37.5, 10, 62.990},                                 // tabulated
        {"50", 100, 37.5, 21, 48.690},                                 // between 20 and 25 km
        {"50", 100, 37.5, 990, -67.563}, {"50", 100, 40, 10, 63.480},  // between 37.5 and 75 m
        {"50", 160, 37.5, 10, 62.303},                                 // between 100 and 600 MHz
        {"50", 50, 37.5, 10, 64.004},                                  // extrapolated below 100 MHz
        {"01", 100, 37.5, 10, 63.577},   {"01", 100, 37.5, 1, 94.534},
    };
    // The tolerance is half a unit in the last published decimal.
    for (const auto& c : cases)
        EXPECT_NEAR(FieldStrength1546(c.time, "L", c.f, c.h, c.d), c.expected, 0.0005)
            << c.time << " " << c.f << " MHz " << c.h << " m " << c.d << " km";
}

TEST(FieldStrength1546, TabulatedPointsGiveTheStoredValueExactly)
{
    struct Case {
        double f;
        double h;
        const char* curve;
    } const cases[] = {
        {100, 10, "FV50L10"},    {100, 37.5, "FV50L37"}, {100, 1200, "FV50L1200"}, {600, 37.5, "FU50L37"},
        {2000, 37.5, "FL50L37"}, {600, 150, "FU50L150"}, {2000, 600, "FL50L600"},
    };
    // At a nominal frequency, height and distance the model must return the stored double itself,
    // with no rounding from interpolation.
    for (const auto& c : cases)
        for (int i = 1; i <= 78; ++i)
            EXPECT_EQ(FieldStrength1546("50", "L", c.f, c.h, TabulatedDistance(i)), CurveValue(c.curve, i))
                << c.curve << " at index " << i;
}

TEST(FieldStrength1546, BracketsAndOrderOfInterpolation)
{
    // 33 km is not tabulated, so every curve read below is interpolated in distance first.
    const double d = 33;  // between 30 and 35 km
    const auto at = [&](const char* curve) { return CurveAt(curve, d); };
    // 37.4 m lies between the 20 m and 37.5 m curves.
    EXPECT_DOUBLE_EQ(FieldStrength1546("50", "L", 100, 37.4, d),
                     LogInterp(at("FV50L20"), at("FV50L37"), 37.4, 20, 37.5));
    // 2500 MHz extrapolates from 600 and 2000 MHz.
    EXPECT_DOUBLE_EQ(FieldStrength1546("50", "L", 2500, 37.5, d),
                     LogInterp(at("FU50L37"), at("FL50L37"), 2500, 600, 2000));
    // Distance first, then height, then frequency.
    const double e100 = LogInterp(at("FV01L150"), at("FV01L300"), 200, 150, 300);
    const double e600 = LogInterp(at("FU01L150"), at("FU01L300"), 200, 150, 300);
    // Each height pair is read at 33 km, then combined at 200 m, and only then are the 100 and 600
    // MHz results combined at 450 MHz; EXPECT_DOUBLE_EQ allows only a few ulps of difference.
    EXPECT_DOUBLE_EQ(FieldStrength1546("01", "L", 450, 200, d), LogInterp(e100, e600, 450, 100, 600));
    // Sea groups are held and reachable.
    EXPECT_DOUBLE_EQ(FieldStrength1546("10", "W", 600, 75, d), at("FU10W75"));
    EXPECT_DOUBLE_EQ(FieldStrength1546("50", "S", 2000, 1200, d), at("FL50S1200"));
}

// Over land, heights under 10 m are not read from curves of their own: the 10 m curves are read at
// a shifted distance.
TEST(FieldStrength1546, HeightsBelowTenMetresOnLand)
{
    // dH10 = 4.1 × √10 ≈ 12.97 km, the value dH takes at 10 m.
    const double dH10 = 4.1 * std::sqrt(10.0);
    struct Case {
        double h;
        double d;
    } const cases[] = {{0, 1}, {0, 500}, {1, 1}, {1, 3}, {1, 50}, {5, 2}, {5, 9.1}, {5, 10}, {9.99, 12}, {5, 1000}};
    for (const auto& c : cases) {
        const double dH = 4.1 * std::sqrt(c.h);
        const auto e10 = [](double x) {  // 160 MHz: between the 100 and 600 MHz 10 m curves
            return LogInterp(CurveAt("FV50L10", x), CurveAt("FU50L10", x), 160, 100, 600);
        };
        // For h = 5 m, dH ≈ 9.17 km, so d = 9.1 km takes the first branch, and d = 10 km reads e10
        // at 12.97 + 10 − 9.17 ≈ 13.80 km. At h = 0, dH = 0, so only the second branch is taken.
        const double expected = c.d < dH ? e10(dH10) + e10(c.d) - e10(dH) : e10(dH10 + c.d - dH);
        EXPECT_DOUBLE_EQ(FieldStrength1546("50", "L", 160, c.h, c.d), expected) << c.h << " m " << c.d << " km";
    }
    // The rule joins the 10 m curve without a step, and a lower antenna gives less field.
    EXPECT_NEAR(FieldStrength1546("50", "L", 100, 9.999999, 40), FieldStrength1546("50", "L", 100, 10, 40), 1e-4);
    // Both heights take the second branch at 40 km: 2 m reads e10 near 47.2 km and 8 m near 41.4
    // km, further out on a falling curve for the lower antenna.
    EXPECT_LT(FieldStrength1546("50", "L", 100, 2, 40), FieldStrength1546("50", "L", 100, 8, 40));
    // 5 m at 1000 km reaches past the table: the 975-1000 km segment continues.
    const double beyond = dH10 + 1000 - 4.1 * std::sqrt(5.0);
    // dH10 + 1000 − 4.1√5 ≈ 1003.8 km lies past the last tabulated distance, so the 975..1000 km
    // segment is extended and the result falls below the stored 1000 km value.
    EXPECT_GT(beyond, 1000);
    EXPECT_LT(FieldStrength1546("50", "L", 100, 5, 1000), CurveValue("FV50L10", 78));
}

TEST(FieldStrength1546, DistancesBeyondTheTableContinueTheLastSegment)
{
    // At 1010 km CurveAt extends the 975..1000 km segment; the model must match it and stay below
    // its own value at 1000 km.
    EXPECT_DOUBLE_EQ(FieldStrength1546("50", "L", 100, 37.5, 1010), CurveAt("FV50L37", 1010));
    EXPECT_LT(FieldStrength1546("50", "L", 100, 37.5, 1010), FieldStrength1546("50", "L", 100, 37.5, 1000));
}

// Sea groups refuse the heights below 10 m that land serves through the rule above.
TEST(FieldStrength1546, RefusesWhatTheModelCannotAnswer)
{
    // NaN and infinity must be refused too, and the messages print them as NAN and INF.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* time;
        const char* path;
        double f, h, d;
        const char* message;  // the start of the message
    } const cases[] = {
        {"50", "L", 100, 1200.1, 10, "Antenna height 1200.1 m is outside 0 to 1200 m"},
        {"50", "L", 100, -1, 10, "Antenna height -1 m is outside 0 to 1200 m"},
        {"50", "L", 100, nan, 10, "Antenna height NAN m is outside 0 to 1200 m"},
        {"50", "L", 100, inf, 10, "Antenna height INF m is outside 0 to 1200 m"},
        {"50", "C", 100, 37.5, 10, "No P.1546-1 curves for time code '50' and path code 'C'"},
        {"05", "L", 100, 37.5, 10, "No P.1546-1 curves for time code '05'"},
        {"50", "X", 100, 37.5, 10, "No P.1546-1 curves"},
        {"50", "", 100, 37.5, 10, "No P.1546-1 curves"},
        {"50", "L", 0, 37.5, 10, "Frequency 0 MHz"},
        {"50", "L", -5, 37.5, 10, "Frequency -5 MHz"},
        {"50", "L", nan, 37.5, 10, "Frequency NAN MHz"},
        {"50", "L", 100, 37.5, 0, "Distance 0 km"},
        {"50", "L", 100, 37.5, inf, "Distance INF km"},
        {"10", "W", 100, 5, 10, "Antenna height 5 m is below 10 m"},
    };
    for (const auto& c : cases) {
        try {
            FieldStrength1546(c.time, c.path, c.f, c.h, c.d);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const fsi::Error& e) {
            // rfind(message, 0) is 0 only when the expected text starts the error message, so each
            // case pins a prefix and leaves the rest free; a call that returns instead of throwing
            // is reported through ADD_FAILURE.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
