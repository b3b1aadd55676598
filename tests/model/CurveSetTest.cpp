/*
 * Checks the distance table and curve catalogue that the propagation model reads: how indexes map
 * to tabulated kilometres and back, how curve names map to numbers, and a sample of stored values.
 * Each test calls the free functions directly with hand-picked or generated inputs. It compares
 * them against literals or against formulas written out here, so the expectations do not rest on
 * other code in the model.
 */
#include "common/Error.h"
#include "model/CurveSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fsi::itu1546;

// The cases mark both ends of each run: steps of 1 km up to index 20, 5 km from 25 km (index 21)
// to 100 km (36), 10 km to 200 km (46), then 25 km from 225 km (47) to 1000 km (78); 225 km plus
// 31 steps of 25 km reaches 1000 km.
TEST(TabulatedDistance, FourRunsOfSteps)
{
    struct Case {
        int index;
        int km;
    } const cases[] = {{1, 1}, {20, 20}, {21, 25}, {36, 100}, {37, 110}, {46, 200}, {47, 225}, {77, 975}, {78, 1000}};
    for (const auto& c : cases) EXPECT_EQ(TabulatedDistance(c.index), c.km) << c.index;
    EXPECT_THROW(TabulatedDistance(0), fsi::Error);
    EXPECT_THROW(TabulatedDistance(79), fsi::Error);
}

TEST(DistanceIndex, LargestTabulatedDistanceNotAbove)
{
    struct Case {
        double km;
        int index;
    } const cases[] = {
        {0.2, 1},  {1, 1},    {1.99, 1}, {2, 2},    {20, 20},  {21, 20},  {24.999, 20},  {25, 21},   {99, 35},
        {100, 36}, {105, 36}, {200, 46}, {224, 46}, {225, 47}, {990, 77}, {999.999, 77}, {1000, 78}, {1500, 78},
    };
    // Below 1 km the index stays at 1 (0.2 km gives 1), and at or beyond 1000 km it stays at 78;
    // in between, 24.999 km still reads index 20 (20 km) and 25 km moves to 21.
    for (const auto& c : cases) EXPECT_EQ(DistanceIndex(c.km), c.index) << c.km;
    // Every tabulated distance maps back to its own index.
    for (int i = 1; i <= kDistanceCount; ++i) EXPECT_EQ(DistanceIndex(TabulatedDistance(i)), i);
}

TEST(DistanceIndex, WorkedOutFromTheRunsAsASearchFindsIt)
{
    // The position comes from the runs' steps, whose quotients round: a
    // binary search over the tabulated distances is the yardstick, at every
    // tabulated distance and a few representable steps on either side, and
    // at two million distances spread over 0.5 .. 1100 km.
    const auto searched = [](double d) {
        // upper_bound counts the tabulated distances not above d, which is the 1-based index of
        // the largest of them; below 1 km the count is 0, so max lifts it to 1 as DistanceIndex
        // does.
        const auto it = std::upper_bound(kTabulatedKm.begin(), kTabulatedKm.end(), d);
        return std::max(1, static_cast<int>(it - kTabulatedKm.begin()));
    };
    std::vector<double> distances;
    for (double km : kTabulatedKm) {
        double below = km, above = km;
        // Four nextafter steps each way probe the doubles just off each tabulated distance, where
        // a rounded quotient could land in the wrong run.
        for (int i = 0; i < 4; ++i) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 2000.0);
            distances.insert(distances.end(), {below, above});
        }
        distances.push_back(km);
    }
    // A fixed seed draws the same two million distances on every run, so a failure can be
    // reproduced.
    std::mt19937_64 rng(78);
    std::uniform_real_distribution<double> spread(0.5, 1100);
    for (int i = 0; i < 2000000; ++i) distances.push_back(spread(rng));
    // ASSERT stops at the first mismatch instead of reporting millions, and 17 significant digits
    // print the failing double exactly.
    for (double d : distances) ASSERT_EQ(DistanceIndex(d), searched(d)) << std::setprecision(17) << d;
}

TEST(CurveNames, NumberingFollowsBandGroupHeight)
{
    struct Case {
        const char* name;
        int number;
    } const cases[] = {
        {"FV50L10", 1}, {"FV50L0", 9},   {"FV10L10", 10}, {"FV01L37", 21},    {"FV50S10", 28},
        {"FV01W0", 72}, {"FU50L10", 73}, {"FU01L37", 93}, {"FL10W1200", 206}, {"FL01W0", 216},
    };
    // Numbers go band by band (FV 1..72, FU 73..144, FL 145..216), then by group in blocks of nine
    // curves, then by height. FL10W1200 is 144 + 6 × 9 + 8 = 206, so 10W is the seventh group and
    // the 1200 m curve the eighth of its block, while the "0" curve is ninth (FV50L0 is 9).
    for (const auto& c : cases) {
        EXPECT_EQ(CurveNumber(c.name), c.number) << c.name;
        EXPECT_EQ(CurveName(c.number), c.name);
    }
    std::set<std::string> names;
    for (int n = 1; n <= kCurveCount; ++n) {
        EXPECT_EQ(CurveNumber(CurveName(n)), n);
        names.insert(CurveName(n));
    }
    // Every number in 1..kCurveCount round-trips and the 216 names are distinct, so no two numbers
    // share a name.
    EXPECT_EQ(names.size(), 216u);
}

TEST(CurveNames, UnknownNamesAreErrors)
{
    // Matching is exact: lower case, a trailing space, a missing or unlisted height, and unknown
    // letters are all refused.
    for (const char* name : {"", "F", "fv50l10", "FV50L", "FV50L11", "FX50L10", "FV50C10", "FV05L10", "FV50L100",
                             "GV50L10", "FV50L10 ", "FV50L37.5"})
        EXPECT_THROW(CurveNumber(name), fsi::Error) << name;
    // CurveValue refuses distance indexes 0 and 79, as TabulatedDistance does.
    EXPECT_THROW(CurveValue("FV50L10", 0), fsi::Error);
    EXPECT_THROW(CurveValue("FV50L10", 79), fsi::Error);
}

TEST(CurveValue, PublishedValues)
{
    // Curve, then the values at 1, 10, 20, 25, 100, 975 and 1000 km.
    struct Row {
        const char* name;
        double values[7];
    } const rows[] = {
        {"FV50L10", {89.976, 52.68, 38.524, 33.907, 10.389, -67.005, -68.893}},
        {"FV50L37", {94.636, 62.99, 49.695, 45.097, 15.524, -66.424, -68.312}},
        {"FV50L75", {97.385, 68.255, 55.789, 51.268, 18.913, -65.5, -67.389}},
        {"FV50L1200", {106.357, 86.148, 79.774, 77.43, 48.523, -55.945, -57.837}},
        {"FV01L37", {94.534, 63.577, 52.461, 48.853, 30.315, -51.771, -53.666}},
        {"FU50L37", {97.072, 60.37, 46.185, 41.448, 10.874, -77.74, -79.642}},
        {"FL50L37", {98.662, 60.406, 44.407, 39.051, 5.339, -82.008, -83.826}},
        {"FV50L0", {106.9, 86.9, 80.879, 78.941, 66.9, 47.12, 46.9}},
    };
    // Indexes for 1, 10, 20, 25, 100, 975 and 1000 km, in the order of the values in each row.
    const int indexes[7] = {1, 10, 20, 21, 36, 77, 78};
    // EXPECT_EQ compares doubles exactly, so each literal must parse to the very double that is
    // stored.
    for (const auto& row : rows)
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(CurveValue(row.name, indexes[k]), row.values[k]) << row.name << " at index " << indexes[k];
}

TEST(CurveValue, MaximumCurvesAreTheSameInEveryBandAndFall)
{
    // The model reads a group's maximum from one band and counts on it to
    // fall with distance.
    for (const char* group : {"50L", "10L", "01L", "50S", "10C", "01C", "10W", "01W"}) {
        // The "0" curve of a group must be identical in the FV, FU and FL bands, and strictly
        // lower at each index than at the one before.
        for (int i = 1; i <= kDistanceCount; ++i) {
            const double atVhf = CurveValue(std::string("FV") + group + "0", i);
            EXPECT_EQ(CurveValue(std::string("FU") + group + "0", i), atVhf) << group << " at index " << i;
            EXPECT_EQ(CurveValue(std::string("FL") + group + "0", i), atVhf) << group << " at index " << i;
            if (i > 1) {
                EXPECT_LT(atVhf, CurveValue(std::string("FV") + group + "0", i - 1)) << group << " at index " << i;
            }
        }
    }
}

TEST(CurveValue, MaximumCurvesAreFreeSpaceOnLandAndEnhancedOverColdAndWarmSea)
{
    for (const char* band : {"V", "U", "L"}) {
        for (int i = 1; i <= kDistanceCount; ++i) {
            const double d = TabulatedDistance(i);
            // Free space in this table is 106.9 dB at 1 km, falling 20 dB per decade, so 86.9 at
            // 10 km, as in the FV50L0 row above.
            const double freeSpace = 106.9 - 20 * std::log10(d);
            for (const char* group : {"50L", "10L", "01L", "50S"})
                EXPECT_NEAR(CurveValue(std::string("F") + band + group + "0", i), freeSpace, 0.0015);
            for (const auto& [group, t] : {std::pair{"10C", 10.0}, {"01C", 1.0}, {"10W", 10.0}, {"01W", 1.0}}) {
                // The sea term rises from 0 at short range towards 2.38 log10(50 / t). At 1000 km
                // with t = 1 it is about 4.04 dB, and at 1 km with t = 10 about 0.18 dB. Cold and
                // warm groups are held to the same formula.
                const double sea = 2.38 * (1 - std::exp(-d / 8.94)) * std::log10(50 / t);
                EXPECT_NEAR(CurveValue(std::string("F") + band + group + "0", i), freeSpace + sea, 0.011)
                    << band << group << " at " << d;
            }
        }
    }
}

}  // namespace
