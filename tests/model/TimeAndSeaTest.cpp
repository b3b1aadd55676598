#include "common/Error.h"
#include "model/CurveSet.h"
#include "model/MixedPath.h"
#include "model/PathProfile.h"
#include "model/TimePercentage.h"
#include "model/Itu1546.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace fsi::itu1546;

constexpr auto kLand = std::nullopt;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Qi, RecommendationApproximationAgainstTheNormalDistribution)
{
    // Exact inverse of the complementary normal distribution (tables of the
    // normal law); the approximation is good to about 5e-4.
    struct Case {
        double x;
        double exact;
    } const cases[] = {{0.01, 2.326348}, {0.02, 2.053749}, {0.05, 1.644854}, {0.1, 1.281552},  {0.2, 0.841621},
                       {0.3, 0.524401},  {0.5, 0},         {0.9, -1.281552}, {0.99, -2.326348}};
    for (const auto& c : cases) EXPECT_NEAR(Qi(c.x), c.exact, 5e-4) << c.x;
    // The values of the formula itself, to the last digits (hand-computed).
    EXPECT_NEAR(Qi(0.01), 2.326785374926521, 1e-12);
    EXPECT_NEAR(Qi(0.1), 1.2817288173989316, 1e-12);
    EXPECT_NEAR(Qi(0.5), 1.314300890342679e-09, 1e-15);
    EXPECT_EQ(Qi(0.7), -Qi(0.3));
}

TEST(Qi, RefusesArgumentsOutsideZeroToOne)
{
    for (double x : {0.0, 1.0, -0.1, 1.5, kNaN}) EXPECT_THROW(Qi(x), fsi::Error) << x;
}

TEST(TimePercentage, NominalPercentagesReadTheirOwnTables)
{
    struct Case {
        double t;
        double f;
        double h;
        const char* curve;
    } const cases[] = {
        {1, 100, 37.5, "FV01L37"},  {10, 100, 37.5, "FV10L37"},    {50, 100, 37.5, "FV50L37"},
        {10, 600, 150, "FU10L150"}, {10, 2000, 1200, "FL10L1200"}, {1, 2000, 10, "FL01L10"},
    };
    for (const auto& c : cases)
        for (int index : {1, 10, 20, 36, 60, 78}) {
            const double d = TabulatedDistance(index);
            EXPECT_EQ(FieldStrengthOnPath(c.t, kLand, c.f, c.h, d, 0), CurveValue(c.curve, index))
                << c.curve << " at " << d << " km";
        }
}

TEST(TimePercentage, InBetweenFollowsTheFormula)
{
    // 100 MHz, 37.5 m, 10 km: E01 = 63.577, E10 = 62.814, E50 = 62.99
    // (tabulated). E = E_sup (Qinf - Qt)/(Qinf - Qsup) + E_inf (Qt - Qsup)/(Qinf - Qsup),
    // worked out by hand with the Qi values of the formula.
    struct Case {
        double t;
        double expected;
    } const cases[] = {
        {2, 63.37797602276226}, {5, 63.079380165184304}, {20, 62.8744557500323}, {30, 62.91804691427189}};
    for (const auto& c : cases)
        EXPECT_NEAR(FieldStrengthOnPath(c.t, kLand, 100, 37.5, 10, 0), c.expected, 1e-9) << c.t << " %";
}

TEST(TimePercentage, ApproachesTheNeighbouringTables)
{
    // Continuity at the tabulated percentages: no jump when t passes 10 %.
    for (double d : {3.0, 47.0, 333.0}) {
        const double at10 = FieldStrengthOnPath(10, kLand, 160, 40, d, 0);
        EXPECT_NEAR(FieldStrengthOnPath(9.9999, kLand, 160, 40, d, 0), at10, 1e-3) << d;
        EXPECT_NEAR(FieldStrengthOnPath(10.0001, kLand, 160, 40, d, 0), at10, 1e-3) << d;
        EXPECT_NEAR(FieldStrengthOnPath(1.00001, kLand, 160, 40, d, 0), FieldStrength1546("01", "L", 160, 40, d), 1e-3);
        EXPECT_NEAR(FieldStrengthOnPath(49.9999, kLand, 160, 40, d, 0), FieldStrength1546("50", "L", 160, 40, d), 1e-3);
    }
}

TEST(TimePercentage, RefusesPercentagesOutsideOneToFifty)
{
    for (double t : {0.99, 0.0, -5.0, 50.01, 100.0, kNaN}) {
        EXPECT_THROW(CheckTimePercentage(t), fsi::Error) << t;
        EXPECT_THROW(PathProfile(t, 100, 37.5, kLand), fsi::Error) << t;
    }
    for (double t : {1.0, 7.5, 10.0, 50.0}) EXPECT_NO_THROW(CheckTimePercentage(t)) << t;
}

TEST(AllSea, ReadsTheSeaTables)
{
    struct Case {
        double t;
        SeaType sea;
        double f;
        double h;
        const char* curve;
    } const cases[] = {
        {50, SeaType::Cold, 100, 37.5, "FV50S37"},   {50, SeaType::Warm, 100, 37.5, "FV50S37"},
        {10, SeaType::Cold, 100, 37.5, "FV10C37"},   {10, SeaType::Warm, 100, 37.5, "FV10W37"},
        {1, SeaType::Cold, 600, 10, "FU01C10"},      {1, SeaType::Warm, 600, 10, "FU01W10"},
        {1, SeaType::Warm, 2000, 1200, "FL01W1200"}, {50, SeaType::Cold, 2000, 300, "FL50S300"},
    };
    for (const auto& c : cases)
        for (int index : {1, 5, 20, 30, 50, 78}) {
            const double d = TabulatedDistance(index);
            // The published 1 % sea curves pass their own maximum in places
            // (FL01W1200 reads 94.72 at 5 km against 94.655): the maximum holds.
            const std::string name = c.curve;
            const std::string maxName = name.substr(0, 5) + "0";
            const double expected = std::min(CurveValue(name, index), CurveValue(maxName, index));
            EXPECT_EQ(FieldStrengthOnPath(c.t, c.sea, c.f, c.h, d, d), expected) << c.curve << " at " << d << " km";
        }
    // In between, the sea curves are interpolated exactly as the land curves.
    EXPECT_EQ(FieldStrengthOnPath(10, SeaType::Warm, 160, 40, 21, 21), FieldStrength1546("10", "W", 160, 40, 21));
}

TEST(AllSea, TimeInterpolationUsesTheSeaTablesOfTheType)
{
    // 100 MHz, 37.5 m, 20 km: cold 1 % 59.665, cold 10 % 58.896; warm 10 %
    // 58.873, sea 50 % 58.832 (tabulated), formula worked out by hand.
    EXPECT_NEAR(FieldStrengthOnPath(5, SeaType::Cold, 100, 37.5, 20, 20), 59.16346703411106, 1e-9);
    EXPECT_NEAR(FieldStrengthOnPath(30, SeaType::Warm, 100, 37.5, 20, 20), 58.84876179837984, 1e-9);
}

TEST(MixedPath, SharesOfSeaFollowTheFormula)
{
    // 100 MHz, 37.5 m, 20 km: land 49.695 and sea 58.832 at 50 %; land
    // 52.461 and cold sea 59.665 at 1 %. A0 = 1 - (1 - F)^(2/3), V = max(1,
    // 1 + dE/40), A = A0^V, E = (1 - A) El + A Es, worked out by hand.
    struct Case {
        double t;
        double seaKm;
        double expected;
    } const cases[] = {
        {50, 1e-6, 49.69500000596652},       // 0+: hardly above land
        {50, 5, 50.76519219701923},          // a quarter
        {50, 10, 52.38919324754204},         // half
        {50, 20 - 1e-6, 58.83184766550131},  // 1-: just below sea
        {1, 10, 54.68975964317438},          // half, cold sea at 1 %
        {5, 10, 53.689374346625605},         // time first (5 % land, 5 % cold sea), then the mix
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FieldStrengthOnPath(c.t, SeaType::Cold, 100, 37.5, 20, c.seaKm), c.expected, 1e-9)
            << c.t << " % with " << c.seaKm << " km of sea";
}

TEST(MixedPath, EndsAreTheAllLandAndAllSeaValues)
{
    for (double d : {1.0, 13.0, 140.0, 1000.0}) {
        EXPECT_EQ(MixedPathField(40, 50, 0, d), 40);
        EXPECT_EQ(MixedPathField(40, 50, d, d), 50);
        EXPECT_EQ(FieldStrengthOnPath(1, SeaType::Warm, 300, 60, d, 0), FieldStrength1546("01", "L", 300, 60, d));
    }
}

TEST(MixedPath, WeightOfTheSea)
{
    struct Case {
        double fraction;
        double eLand;
        double eSea;
        double weight;
    } const cases[] = {
        // Sea weaker than land: V = 1 and A = A0 = 1 - (1 - F)^(2/3).
        {0.5, 50, 40, 1 - std::pow(0.5, 2.0 / 3.0)},
        // Sea 20 dB stronger: V = 1.5.
        {0.5, 40, 60, std::pow(1 - std::pow(0.5, 2.0 / 3.0), 1.5)},
        // Equal fields: V = 1.
        {0.875, 30, 30, 0.75},
        {0, 30, 70, 0},
        {1, 30, 70, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(SeaWeight(c.fraction, c.eLand, c.eSea), c.weight, 1e-15) << c.fraction;
}

TEST(MixedPath, RefusesASeaShareThatDoesNotFitThePath)
{
    for (double seaKm : {-0.1, 20.5, kNaN}) EXPECT_THROW(MixedPathField(40, 50, seaKm, 20), fsi::Error) << seaKm;
    // A profile made for land paths has no sea curves to mix in.
    EXPECT_THROW(PathProfile(1, 100, 37.5, kLand).At(20, 5), fsi::Error);
}

TEST(MixedPath, LowAntennasOnlyOverAllLand)
{
    // The below-10 m rule is a land rule: with sea on the path the height is
    // refused, naming it.
    for (double h : {0.0, 5.0, 9.99}) {
        try {
            const PathProfile profile(1, 160, h, SeaType::Cold);
            ADD_FAILURE() << h << " m accepted over sea";
        } catch (const fsi::Error& e) {
            EXPECT_NE(std::string(e.what()).find("Antenna height " + std::to_string(static_cast<int>(h))),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(PathProfile(1, 160, h, kLand).At(30), FieldStrength1546("01", "L", 160, h, 30)) << h;
    }
    EXPECT_NO_THROW(PathProfile(1, 160, 10, SeaType::Cold));
}

TEST(SeaStretch, BoundsMustBeDistancesInOrder)
{
    struct Case {
        double from;
        double to;
        bool valid;
    } const cases[] = {
        {0, 0, true},
        {0, 10, true},
        {5, 5, true},
        {250, 1e6, true},
        {-1, 10, true},
        {-30, -5, true},
        {0, -0.5, false},
        {10, 5, false},
        {kNaN, 10, false},
        {0, kNaN, false},
        {0, std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        if (c.valid)
            EXPECT_NO_THROW(CheckSeaStretch(c.from, c.to)) << c.from << ".." << c.to;
        else
            EXPECT_THROW(CheckSeaStretch(c.from, c.to), fsi::Error) << c.from << ".." << c.to;
    }
}

TEST(SeaStretch, OverlapWithAPath)
{
    struct Case {
        double start, end, from, to, overlap;
    } const cases[] = {
        {0, 100, 20, 30, 10},  // inside
        {0, 25, 20, 30, 5},    // path ends on the sea
        {25, 100, 20, 30, 5},  // path starts on the sea
        {0, 15, 20, 30, 0},    // short of it
        {40, 90, 20, 30, 0},   // beyond it
        {22, 28, 20, 30, 6},   // all sea
        {-50, 10, 0, 30, 10},  // path reaching past the line's start
        {0, 20, 20, 30, 0},    // touching is no share
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeaOverlapKm(c.start, c.end, c.from, c.to), c.overlap) << c.start << ".." << c.end;
}

TEST(PathProfile, AllLandIsTheClassicModelBitForBit)
{
    // The classic study's two columns and the other tabulated percentage, for
    // every kilometre of a table, nominal and in-between parameters, low
    // antennas included.
    struct Case {
        double f;
        double h;
    } const cases[] = {{160, 40}, {100, 37.5}, {2500, 1200}, {50, 4}, {600, 0}, {1000, 9.99}};
    for (const auto& c : cases)
        for (const auto& [t, code] : {std::pair{1.0, "01"}, std::pair{10.0, "10"}, std::pair{50.0, "50"}}) {
            const PathProfile profile(t, c.f, c.h, kLand);
            const FieldStrengthProfile classic(code, "L", c.f, c.h);
            for (int km = 1; km <= 1000; ++km)
                ASSERT_EQ(profile.At(km), classic.At(km)) << c.f << " MHz " << c.h << " m " << t << " % " << km;
        }
}

}  // namespace
