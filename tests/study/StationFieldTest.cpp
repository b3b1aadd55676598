/*
 * Checks StationField against itself across one shared table of stations and one list of
 * distances: SteadyAndTropo must equal Steady and Tropo bit for bit, BoundsAt must bracket both
 * fields when the path has sea and equal them when it has none, KnotsKm must be strictly ascending
 * and include each sea end lying ahead of the station, and between knots both fields must follow a
 * + b ln(d + c) with c from ShiftKm, except on stretches partly over sea, where ShiftKm gives NaN.
 */
#include "model/MixedPath.h"
#include "study/StationField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

namespace {

using fsi::StationField;
using fsi::StationPath;
using fsi::itu1546::SeaType;

// Fields are passed in this order straight to the StationField constructor.
struct Station {
    const char* what;
    double f, erpDb, h, correctionDb, tropoPercent;
    StationPath path;
};

// Land and sea, tabulated and in-between time percentages, a low antenna,
// a frequency where the sea field reaches its maximum.
const Station kStations[] = {
    {"land, 1 %", 160, 14.8, 40, 0, 1, {}},
    {"land, 5 %", 900, 30, 75, -16, 5, {}},
    {"land, 30 %, low antenna", 450, 20, 4, -11, 30, {}},
    {"wanted station towards a cold sea", 450, 20, 150, 0, 7.5, {0, true, 30, 120, SeaType::Cold}},
    {"interferer from behind a warm sea", 2400, 27, 37.5, -26, 1, {200, false, 150, 260, SeaType::Warm}},
    {"all sea at 3000 MHz", 3000, 30, 10, 0, 1, {0, true, -10, 2000, SeaType::Cold}},
};

std::vector<double> Distances()
{
    // Points below 1 km, at and just either side of 30 km, around 120 km, and just short of 1000
    // km, where a path's sea ends and the far limit fall.
    std::vector<double> d = {0.7, 1.5, 12.345, 29.999, 30, 30.001, 119.5, 120.5, 999.9};
    // Adds 1, 8, … 995 km: 143 evenly spread points.
    for (int km = 1; km <= 1000; km += 7) d.push_back(km);
    return d;
}

TEST(StationField, BothFieldsAtOneDistanceAreEachBitForBit)
{
    for (const Station& s : kStations) {
        const StationField field(s.f, s.erpDb, s.h, s.correctionDb, s.tropoPercent, s.path);
        for (double d : Distances()) {
            const StationField::Pair pair = field.SteadyAndTropo(d);
            // Exact equality, not a tolerance: the pair must come from the same arithmetic as the
            // single calls.
            ASSERT_EQ(pair.steady, field.Steady(d)) << s.what << " at " << d;
            ASSERT_EQ(pair.tropo, field.Tropo(d)) << s.what << " at " << d;
        }
    }
}

TEST(StationField, BoundsHoldTheFieldAndAreItWithoutSea)
{
    for (const Station& s : kStations) {
        const StationField field(s.f, s.erpDb, s.h, s.correctionDb, s.tropoPercent, s.path);
        const bool sea = s.path.HasSea();
        for (double d : Distances()) {
            const StationField::Bounds b = field.BoundsAt(d);
            const double steady = field.Steady(d), tropo = field.Tropo(d);
            if (!sea) {
                EXPECT_EQ(b.steadyLow, steady) << s.what << " at " << d;
                EXPECT_EQ(b.steadyHigh, steady) << s.what << " at " << d;
                EXPECT_EQ(b.tropoLow, tropo) << s.what << " at " << d;
                EXPECT_EQ(b.tropoHigh, tropo) << s.what << " at " << d;
                continue;
            }
            // The 1e-12 slack only absorbs rounding; a bound that misses by more fails.
            EXPECT_LE(b.steadyLow, steady + 1e-12) << s.what << " at " << d;
            EXPECT_GE(b.steadyHigh, steady - 1e-12) << s.what << " at " << d;
            EXPECT_LE(b.tropoLow, tropo + 1e-12) << s.what << " at " << d;
            EXPECT_GE(b.tropoHigh, tropo - 1e-12) << s.what << " at " << d;
        }
    }
}

TEST(StationField, KnotsOnceAscendingWithTheSeaEnds)
{
    for (const Station& s : kStations) {
        const StationField field(s.f, s.erpDb, s.h, s.correctionDb, s.tropoPercent, s.path);
        const std::vector<double>& knots = field.KnotsKm();
        // greater_equal flags any neighbours that are not strictly rising, so a repeated knot
        // fails as well as a falling one.
        EXPECT_TRUE(std::adjacent_find(knots.begin(), knots.end(), std::greater_equal<double>()) == knots.end())
            << s.what;
        if (!s.path.CanReachSea()) continue;
        for (double end : {s.path.seaFromKm, s.path.seaToKm}) {
            // A sea end is a path coordinate; the distance from the station is the end minus the
            // position when looking towards higher values, else the reverse. For the warm-sea
            // interferer at 200 looking lower, ends 150 and 260 give 50 km and -60 km, and only 50
            // km is checked.
            const double km = s.path.towardsHigher ? end - s.path.positionKm : s.path.positionKm - end;
            if (km > 0) {
                EXPECT_TRUE(std::binary_search(knots.begin(), knots.end(), km)) << s.what << " " << km;
            }
        }
    }
}

TEST(StationField, BetweenKnotsBothFieldsAreStraightOnTheShiftedScale)
{
    // Where ShiftKm gives c, Steady and Tropo are a + b ln(d + c): halfway on
    // that scale each is the mean of its ends. A path partly on the sea has
    // no such form.
    int mixed = 0, straight = 0;
    for (const Station& s : kStations) {
        const StationField field(s.f, s.erpDb, s.h, s.correctionDb, s.tropoPercent, s.path);
        const std::vector<double>& knots = field.KnotsKm();
        // Stops at the last pair, or once a knot reaches 1000 km.
        for (std::size_t k = 0; k + 1 < knots.size() && knots[k] < 1000; ++k) {
            const double a = knots[k], b = knots[k + 1];
            const double c = field.ShiftKm(a, b);
            const double seaKm = s.path.SeaKm(0.5 * (a + b));
            // Some sea but not all at the midpoint means a mixed stretch.
            if (seaKm > 0 && seaKm < 0.5 * (a + b)) {
                EXPECT_TRUE(std::isnan(c)) << s.what << " " << a << ".." << b;
                ++mixed;
                continue;
            }
            ASSERT_FALSE(std::isnan(c)) << s.what << " " << a << ".." << b;
            // (A path wholly on the sea from the far station comes out a hair
            // short of itself, D - (D - y), and mixes in a trace of land.)
            const double middle = std::exp(0.5 * (std::log(a + c) + std::log(b + c))) - c;
            EXPECT_NEAR(field.Steady(middle), 0.5 * (field.Steady(a) + field.Steady(b)), 1e-8) << s.what << " " << a;
            EXPECT_NEAR(field.Tropo(middle), 0.5 * (field.Tropo(a) + field.Tropo(b)), 1e-8) << s.what << " " << a;
            ++straight;
        }
    }
    // Both counters must be non-zero, so the table exercises both kinds of stretch.
    EXPECT_GT(mixed, 0);
    EXPECT_GT(straight, 0);
}

}  // namespace
