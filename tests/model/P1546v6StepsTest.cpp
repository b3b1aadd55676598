// The single steps of the P.1546-6 model, each against values worked out by
// hand from the Recommendation's equations (and, where the reference
// implementation departs from them, from its rule), or logged by the
// reference's validation run.

#include "common/Error.h"
#include "model/P1546v6Curves.h"
#include "model/P1546v6Heights.h"
#include "model/P1546v6Locations.h"
#include "model/P1546v6LowHeight.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Paths.h"
#include "model/P1546v6Receiver.h"
#include "model/P1546v6Terminals.h"
#include "model/P1546v6Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace fsi::p1546v6;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(P1546v6Steps, TablesHoldThePublishedValues)
{
    // First and last cells of a few tables, as data/p1546-6 publishes them.
    EXPECT_EQ(Curve(0, Group::Land50, 0)[0], 89.9759);
    EXPECT_EQ(Curve(0, Group::Land50, 8)[77], 46.9);
    EXPECT_EQ(Curve(2, Group::Warm01, 7)[0], 107.266);
    EXPECT_EQ(Curve(2, Group::Warm01, 8)[0], 107.3279);
    EXPECT_EQ(Curve(1, Group::Sea50, 3)[77], -78.1189);
    EXPECT_EQ(TabulatedDistanceKm(20), 25);
    EXPECT_EQ(TabulatedDistanceKm(77), 1000);
}

TEST(P1546v6Steps, BracketsChooseAsTheReferenceDoes)
{
    struct Case {
        double x;
        int lo, hi;
        bool single;
    } const distances[] = {{1, 0, 0, true},
                           {1.5, 0, 1, false},
                           {20, 19, 19, true},
                           {22, 19, 20, false},
                           {0.3, 0, 1, false},
                           {999, 76, 77, false},
                           {1000, 77, 77, true},
                           {1200, 76, 77, false},
                           // where the steps of the table change (1, 5, 10, 25 km)
                           {19.99, 18, 19, false},
                           {99.9, 34, 35, false},
                           {100, 35, 35, true},
                           {105, 35, 36, false},
                           {200, 45, 45, true},
                           {212.5, 45, 46, false}};
    for (const auto& c : distances) {
        const LogStep s = DistanceStep(c.x);
        EXPECT_EQ(s.lo, c.lo) << c.x;
        EXPECT_EQ(s.hi, c.hi) << c.x;
        EXPECT_EQ(s.single, c.single) << c.x;
    }
    // Above 1200 m the 600 m and 1200 m curves are extrapolated; below
    // 100 MHz and above 2000 MHz the two nearest bands.
    EXPECT_EQ(HeightStep(2000).lo, 6);
    EXPECT_NEAR(HeightStep(2400).num / HeightStep(2400).den, 2.0, 1e-12);
    EXPECT_EQ(FrequencyStep(30).hi, 1);
    EXPECT_LT(FrequencyStep(30).num, 0);
    EXPECT_EQ(FrequencyStep(4000).lo, 1);
    EXPECT_TRUE(FrequencyStep(600).single);
}

TEST(P1546v6Steps, H1FromHeightsAndDistance)
{
    struct Case {
        double d, ha, heff, h1;
    } const cases[] = {
        {1, 20, 300, 20},   {3, 20, 300, 20},    {9, 20, 300, 160}, {14.999, 20, 300, 299.9766666666667},
        {15, 20, 300, 300}, {600, 20, 300, 300}, {9, 10, -50, -20}, {4, 5, 5, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(LandH1(c.d, c.ha, c.heff), c.h1, 1e-9) << c.d << " " << c.ha;
    // With terrain information: hb below 15 km (heff when hb is unknown).
    EXPECT_EQ(LandH1WithTerrain(10, 478.113, 100), 478.113);
    EXPECT_EQ(LandH1WithTerrain(10, std::nullopt, 100), 100);
    EXPECT_EQ(LandH1WithTerrain(15, 478.113, 100), 100);
    // At sea h1 is heff, which must reach 3 m.
    EXPECT_EQ(SeaH1(3), 3);
    for (double heff : {2.99, 0.0, -4.0, kNaN}) EXPECT_THROW(SeaH1(heff), fsi::Error) << heff;
}

TEST(P1546v6Steps, LowAndNegativeTransmittingHeights)
{
    // C_h1 at -10 m for the three bands, and further down.
    EXPECT_NEAR(NegativeH1Correction(-10, 0), -0.7479119755221877, 1e-12);
    EXPECT_NEAR(NegativeH1Correction(-10, 1), -1.8297566912379084, 1e-12);
    EXPECT_NEAR(NegativeH1Correction(-10, 2), -3.287829312559901, 1e-12);
    EXPECT_NEAR(NegativeH1Correction(-100, 1), -13.436894711841113, 1e-12);
    EXPECT_NEAR(NegativeH1Correction(-1000, 2), -38.474317892890404, 1e-12);
    EXPECT_NEAR(NegativeH1Correction(0, 0), -0.0028522085636053518, 1e-12);  // 6.03 - J(0)

    // Land, eq. (9) and (12), with the 100 MHz land 50 % curves at 1 km.
    const double e10 = 89.9759, e20 = 92.1812;
    struct Case {
        double h1, e;
    } const land[] = {{0, 88.49929401223889}, {5, 89.23759700611944}, {-50, 84.8149387905169}, {10, e10}};
    for (const auto& c : land) EXPECT_NEAR(LandFieldBelowTen(e10, e20, c.h1, 0), c.e, 1e-9) << c.h1;

    // Sea, eq. (11b) and (11c) at 100 MHz for h1 = 5 m: Dh1 = 0.1928 km,
    // D20 = 0.7591 km. (11c) divides by ln 2 as the reference does; with
    // log10 2 it would be 58.98471675526855.
    const double dh1 = FresnelClearanceKm(100, 5, 10), d20 = FresnelClearanceKm(100, 20, 10);
    EXPECT_NEAR(dh1, 0.19280568213462648, 1e-12);
    EXPECT_NEAR(d20, 0.7591315130777053, 1e-12);
    EXPECT_NEAR(SeaFieldBeforeD20(80, 84, 100, 5, 2, dh1, d20), 59.03568707198164, 1e-9);
    EXPECT_NEAR(SeaFieldFromD20(60, 63, 5, 20, d20, 0), 59.04913348815493, 1e-9);
}

TEST(P1546v6Steps, MaximaAndFresnelDistances)
{
    EXPECT_DOUBLE_EQ(FreeSpaceField(10), 86.9);
    EXPECT_DOUBLE_EQ(MaximumField(50, 0, 10), 86.9);  // no enhancement at 50 %
    EXPECT_NEAR(MaximumField(10, 0, 5), 93.63323397864707, 1e-12);
    // Eq. (42): the enhancement in proportion to the sea.
    EXPECT_NEAR(MaximumField(1, 30, 10), 75.85816472212271, 1e-12);
    EXPECT_DOUBLE_EQ(MaximumField(1, 40, 0), FreeSpaceField(40));

    struct Case {
        double f, h1, h2, d;
    } const fresnel[] = {
        {600, 20, 10, 4.06219594788485}, {2000, 1200, 10, 132.92559188070788}, {30, 0, 10, 0.001}, {30, -5, 10, 0.001}};
    for (const auto& c : fresnel) EXPECT_NEAR(FresnelClearanceKm(c.f, c.h1, c.h2), c.d, 1e-12) << c.f << " " << c.h1;
}

TEST(P1546v6Steps, ModifiedClutterHeight)
{
    struct Case {
        double d, r2, h1, r2Prime;
    } const cases[] = {{1, 20, 100, 18.781725888324875},
                       {10, 15, 37.5, 14.966199298948423},
                       {0.5, 10, 300, 1.0309278350515463},
                       {100, 20, -50, 20.010501575236287},
                       {1, 10, 2000, 1}};  // limited to 1 m
    for (const auto& c : cases) EXPECT_NEAR(ModifiedClutterHeightM(c.d, c.r2, c.h1), c.r2Prime, 1e-12) << c.d;
    EXPECT_THROW(ModifiedClutterHeightM(0.015, 10, 30), fsi::Error);
}

TEST(P1546v6Steps, ReceiverCorrectionByArea)
{
    struct Case {
        ReceiverArea area;
        double f, h2, r2, h1, d, correction;
    } const cases[] = {
        // Rural: R2 set to 10 m whatever was given.
        {ReceiverArea::Rural, 900, 1.5, 25, 100, 10, -17.72747057467912},
        {ReceiverArea::Rural, 900, 10, 0, 100, 10, 0},
        // Urban branch, R2' = 15 m (h1 = 15 m): 28a below it, 28b above.
        {ReceiverArea::Urban, 900, 1.5, 15, 15, 10, -22.56421796683466},
        {ReceiverArea::DenseUrban, 900, 20, 15, 15, 10, 2.688219783082633},
        // Suburban goes through the same branch; R2' = 5 m (h1 = 15 m,
        // d = 15 * (15 - 5) / 5000 km) brings the reduction below 10 m.
        {ReceiverArea::Suburban, 900, 2, 10, 15, 0.03, -16.783241686101167},
        {ReceiverArea::Suburban, 900, 8, 10, 15, 0.03, -2.085145257741832},
        // At the sea below 10 m: 0 up to dh2, log-interpolated to d10, eq. (29).
        {ReceiverArea::Sea, 100, 5, 10, 50, 0.5, 0},
        {ReceiverArea::Sea, 100, 5, 10, 50, 1, -0.3701820527640812},
        {ReceiverArea::Sea, 100, 5, 10, 50, 5, -4.696067932358107},
        {ReceiverArea::Sea, 100, 20, 10, 50, 1, (3.2 + 6.2 * 2) * std::log10(2.0)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ReceiverHeightCorrection(c.f, c.h2, c.r2, c.area, c.h1, c.d), c.correction, 1e-9)
            << AreaName(c.area) << " h2 " << c.h2 << " d " << c.d;

    // Below 1 m on land, below 3 m at the sea, the model holds no value.
    EXPECT_THROW(ReceiverHeightCorrection(900, 0.9, 10, ReceiverArea::Rural, 20, 5), fsi::Error);
    EXPECT_THROW(ReceiverHeightCorrection(900, 2.9, 10, ReceiverArea::Sea, 20, 5), fsi::Error);
    EXPECT_NO_THROW(ReceiverHeightCorrection(900, 2.9, 10, ReceiverArea::Urban, 20, 5));
}

TEST(P1546v6Steps, TerminalCorrections)
{
    // Transmitter clutter, eq. (30): logged -16.7996 dB for the "misc" path.
    EXPECT_NEAR(TransmitterClutterCorrection(95.3, 60, 70), -16.79963651762829, 1e-9);
    EXPECT_NEAR(TransmitterClutterCorrection(900, 10, 10), -6.032852208563606, 1e-9);  // at the clutter
    EXPECT_EQ(TransmitterClutterCorrection(900, 30, 20), 0);                           // clear of it

    // Slope term, eq. (37), without and with terminal terrain heights.
    EXPECT_NEAR(SlopeCorrection(1, 1200, 10, std::nullopt), -3.831149053420689, 1e-9);
    EXPECT_NEAR(SlopeCorrection(10, 10, 1000, std::nullopt), -0.042357964389552784, 1e-9);
    EXPECT_NEAR(SlopeCorrection(33.7, 60, 7, TerminalHeights{1, 38.7}), -8.95173725046037e-07, 1e-12);

    // Below 1 km, eq. (38): free space at the slope distance up to 40 m,
    // then log-interpolated to the field at 1 km.
    const std::optional<TerminalHeights> flat = TerminalHeights{0, 0};
    struct Case {
        double d, e;
    } const shortPaths[] = {{0.02, 137.86910013008057}, {0.04, 133.8897000433602}, {0.5, 99.78139182920154}, {1, 90}};
    for (const auto& c : shortPaths) EXPECT_NEAR(ShortPathField(c.d, 30, 10, flat, 90), c.e, 1e-9) << c.d;

    EXPECT_NEAR(BasicTransmissionLoss(29.06100759, 95.3), 149.82085042, 1e-7);  // logged for "misc"
}

TEST(P1546v6Steps, TerrainCorrections)
{
    // The values the reference logged for "misc" (95.3 MHz, 33.7 km, 1 %)
    // and "flat_1km" (900 MHz: tca below 0.55 degrees counts as 0.55).
    EXPECT_NEAR(ClearanceAngleCorrection(95.3, 1.8233), -5.83883, 5e-6);
    EXPECT_NEAR(ClearanceAngleCorrection(900, -0.286477), 0.0466141, 5e-8);
    EXPECT_NEAR(ClearanceAngleCorrection(900, 60), ClearanceAngleCorrection(900, 40), 1e-12);
    EXPECT_NEAR(ScatterAngleDeg(33.7, 1.08849, 1.8233), 3.13913, 5e-6);
    EXPECT_NEAR(TroposcatterField(33.7, 95.3, 1, 1.08849, 1.8233), 20.30961057026436, 1e-9);
    EXPECT_EQ(ScatterAngleDeg(1, -5.71059, -0.286477), 0);  // never negative
}

TEST(P1546v6Steps, LocationVariability)
{
    // Without terrain information the reference's fixed sigma: 8, 10, 12 dB.
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::Urban, 900, std::nullopt), 8);
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::DenseUrban, 900, std::nullopt), 8);
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::Suburban, 900, std::nullopt), 10);
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::Rural, 900, std::nullopt), 12);
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::Sea, 900, std::nullopt), 0);
    // With it, eq. (34) for the area width.
    EXPECT_NEAR(LocationSigmaDb(ReceiverArea::Rural, 900, 500), 3.085959747198096, 1e-12);
    EXPECT_EQ(LocationSigmaDb(ReceiverArea::Sea, 900, 500), 0);

    EXPECT_NEAR(LocationCorrection(10, 12), 15.380745808787179, 1e-9);
    EXPECT_NEAR(LocationCorrection(90, 8), -10.253830539191453, 1e-9);
    EXPECT_NEAR(LocationCorrection(1, 10), 23.26785374926521, 1e-9);
    EXPECT_EQ(LocationCorrection(50, 12), 0);
    for (double q : {0.5, 99.5, kNaN}) EXPECT_THROW(CheckLocationPercentage(q), fsi::Error) << q;
}

TEST(P1546v6Steps, ZonesAndTheirShares)
{
    struct Case {
        std::vector<Zone> zones;
        PathShares shares;
    } const cases[] = {
        {{{ZoneKind::Land, 20}}, {20, 0, 0, true}},
        {{{ZoneKind::Sea, 20}}, {0, 20, 0, false}},  // one sea zone: h1 above the sea
        {{{ZoneKind::Warm, 20}}, {0, 0, 20, false}},
        {{{ZoneKind::Land, 5}, {ZoneKind::Cold, 15}}, {5, 15, 0, true}},
        // Cold and warm sea on one path: all warm; h1 by the land rule.
        {{{ZoneKind::Cold, 10}, {ZoneKind::Warm, 10}}, {0, 0, 20, true}},
        {{{ZoneKind::Land, 2}, {ZoneKind::Cold, 3}, {ZoneKind::Land, 1}, {ZoneKind::Warm, 4}}, {3, 0, 7, true}},
        // Sea of no stated temperature stays on the cold curves.
        {{{ZoneKind::Sea, 10}, {ZoneKind::Warm, 10}}, {0, 10, 10, true}},
    };
    for (const auto& c : cases) {
        const PathShares s = SharesOf(c.zones);
        EXPECT_EQ(s.landKm, c.shares.landKm);
        EXPECT_EQ(s.coldKm, c.shares.coldKm);
        EXPECT_EQ(s.warmKm, c.shares.warmKm);
        EXPECT_EQ(s.landRuleH1, c.shares.landRuleH1);
    }
    EXPECT_THROW(SharesOf({}), fsi::Error);
    EXPECT_THROW(SharesOf(std::vector<Zone>{{ZoneKind::Land, 0}}), fsi::Error);
    EXPECT_THROW(SharesOf(std::vector<Zone>{{ZoneKind::Land, 5}, {ZoneKind::Sea, kNaN}}), fsi::Error);

    EXPECT_TRUE(LandAndSea(30, 0, ZoneKind::Warm).landRuleH1);
    EXPECT_FALSE(LandAndSea(30, 30, ZoneKind::Warm).landRuleH1);
    EXPECT_EQ(LandAndSea(30, 10, ZoneKind::Warm).warmKm, 10);
}

TEST(P1546v6Steps, MixedPathField)
{
    struct Case {
        PathShares shares;
        double eLand, eSea, e;
    } const cases[] = {
        {{30, 10, 0, true}, 40, 60, 41.45811251488863},  // V = 1.5: the sea counts for less
        {{10, 10, 0, true}, 60, 40, 52.59921049894873},  // sea weaker: V = 1
        {{5, 15, 0, true}, 40, 80, 54.55158421011038},  {{20, 0, 0, true}, 40, 60, 40}, {{0, 20, 0, false}, 40, 60, 60},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MixedPathField(c.shares, c.eLand, c.eSea, kNaN), c.e, 1e-9) << c.shares.landKm;
    // Two sea kinds: the length-weighted mean of their fields is the sea field.
    EXPECT_NEAR(MixedPathField({0, 10, 30, true}, kNaN, 50, 70), 65, 1e-12);
    EXPECT_NEAR(MixedPathField({30, 5, 5, true}, 40, 50, 70), MixedPathField({30, 10, 0, true}, 40, 60, kNaN), 1e-12);
}

}  // namespace
