// The P.1546-6 station profile as a whole: what it refuses, that its forms
// agree, the limits it keeps, and the knots a crossing search relies on.

#include "P1546v6Station.h"

#include "common/Error.h"
#include "model/P1546v6Maximum.h"
#include "model/P1546v6Profile.h"
#include "model/TimePercentage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace fsi::p1546v6;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using fsi::test::Station;

TEST(P1546v6Profile, RefusesInputsOutsideTheModel)
{
    const StationInputs good = Station(600, 50, 30, 30);
    const auto with = [&](auto change) {
        StationInputs in = good;
        change(in);
        return in;
    };
    const std::vector<std::pair<std::string, StationInputs>> bad = {
        {"frequency below 30 MHz", with([](StationInputs& in) { in.frequencyMHz = 29.9; })},
        {"frequency above 4000 MHz", with([](StationInputs& in) { in.frequencyMHz = 4000.1; })},
        {"frequency NaN", with([](StationInputs& in) { in.frequencyMHz = kNaN; })},
        {"time above 50 %", with([](StationInputs& in) { in.timePercent = 51; })},
        {"time below 1 %", with([](StationInputs& in) { in.timePercent = 0.5; })},
        {"locations above 99 %", with([](StationInputs& in) { in.locationPercent = 99.5; })},
        {"negative ha", with([](StationInputs& in) { in.haM = -1; })},
        {"heff NaN", with([](StationInputs& in) { in.heffM = kNaN; })},
        {"h2 below 1 m on land", with([](StationInputs& in) { in.h2M = 0.5; })},
        {"h2 below 3 m at the sea", with([](StationInputs& in) {
             in.area = ReceiverArea::Sea;
             in.h2M = 2;
         })},
        {"negative R2", with([](StationInputs& in) { in.r2M = -1; })},
        {"negative R1", with([](StationInputs& in) { in.r1M = -0.1; })},
        {"terrain, q not 50 %, no wa", with([](StationInputs& in) {
             in.locationPercent = 10;
             in.terrain = TerrainInputs{};
         })},
        {"terrain, wa 0", with([](StationInputs& in) {
             in.terrain = TerrainInputs{};
             in.terrain->areaWidthM = 0;
         })},
    };
    EXPECT_NO_THROW(FieldProfile{good});
    for (const auto& [what, in] : bad) EXPECT_THROW(FieldProfile{in}, fsi::Error) << what;
}

TEST(P1546v6Profile, RefusesPathsWithoutAValue)
{
    const FieldProfile low(Station(600, 10, 2, 2), ZoneKind::Cold);
    EXPECT_NO_THROW(low.At(20));
    EXPECT_THROW(low.At(20, 20), fsi::Error);  // all sea: heff below 3 m
    EXPECT_NO_THROW(low.At(20, 5));            // mixed: h1 by the land rule, 2 m

    // Mixed paths with h1 at or below 0 m read no sea curve; up to 40 m the
    // curves play no part.
    const FieldProfile ground(Station(600, 10, 0, -20), ZoneKind::Warm);
    EXPECT_THROW(ground.At(2, 1), fsi::Error);
    EXPECT_THROW(ground.At(40, 1), fsi::Error);
    EXPECT_NO_THROW(ground.At(0.03, 0.01));
    EXPECT_NO_THROW(ground.At(40));

    const FieldProfile land(Station(600, 50, 30, 30));
    for (double d : {0.0, -1.0, kNaN}) EXPECT_THROW(land.At(d), fsi::Error) << d;
    EXPECT_THROW(land.At(10, 2), fsi::Error);   // no sea kind given
    EXPECT_THROW(land.At(10, 11), fsi::Error);  // more sea than path
    EXPECT_NO_THROW(land.At(1200));             // a study's interferer reads on
    EXPECT_THROW(land.Predict({1000.5, 0, 0, true}), fsi::Error);
    EXPECT_NO_THROW(land.Predict({1000, 0, 0, true}));
}

TEST(P1546v6Profile, FormsOfThePathAgree)
{
    const FieldProfile p(Station(450, 5, 40, 120, ReceiverArea::Urban, 1.5, 90), ZoneKind::Warm);
    for (double d : {0.5, 2.0, 7.0, 33.0, 400.0}) {
        EXPECT_EQ(p.At(d), p.At(PathShares{d, 0, 0, true})) << d;
        EXPECT_EQ(p.At(d, 0), p.At(d)) << d;
        EXPECT_EQ(p.At(d, d), p.At(PathShares{0, 0, d, false})) << d;
        EXPECT_EQ(p.At(d, d / 4),
                  p.At(SharesOf(std::vector<Zone>{{ZoneKind::Land, d * 3 / 4}, {ZoneKind::Warm, d / 4}})))
            << d;
        EXPECT_EQ(p.At(PathShares{d, 0, 0, true}), p.Predict(PathShares{d, 0, 0, true}).fieldDbuv) << d;
    }
}

TEST(P1546v6Profile, NeverAboveTheMaximum)
{
    // High antennas, warm sea at 1 %, extrapolation above 2000 MHz and above
    // 1200 m: the field stays at or below the maximum of its path.
    for (double f : {100.0, 2000.0, 3000.0, 4000.0})
        for (double h : {1200.0, 2500.0, 3500.0}) {
            const FieldProfile p(Station(f, 1, h, h, ReceiverArea::Sea, 30, 5), ZoneKind::Warm);
            for (double d = 0.05; d < 1000; d *= 1.37)
                for (double share : {0.0, 0.5, 1.0}) {
                    const Prediction at = p.Predict(LandAndSea(d, d * share, ZoneKind::Warm));
                    EXPECT_LE(at.fieldDbuv, at.maximumDbuv) << f << " MHz " << h << " m " << d << " km";
                }
        }
}

TEST(P1546v6Profile, LocationsShiftTheMedianByQiSigma)
{
    struct Case {
        ReceiverArea area;
        double sigma;
    } const cases[] = {{ReceiverArea::Rural, 12},
                       {ReceiverArea::Suburban, 10},
                       {ReceiverArea::Urban, 8},
                       {ReceiverArea::DenseUrban, 8},
                       {ReceiverArea::Sea, 0}};
    for (const auto& c : cases) {
        const FieldProfile median(Station(900, 50, 30, 30, c.area, 10, 50));
        const FieldProfile low(Station(900, 50, 30, 30, c.area, 10, 90));
        for (double d : {5.0, 50.0, 500.0})
            EXPECT_NEAR(low.At(d) - median.At(d), fsi::itu1546::Qi(0.9) * c.sigma, 1e-9) << AreaName(c.area) << d;
    }
}

TEST(P1546v6Profile, ShortPathsMeetTheOneKilometreField)
{
    const FieldProfile p(Station(900, 50, 25, 25, ReceiverArea::Rural, 5));
    EXPECT_NEAR(p.At(0.999999), p.At(1), 1e-4);
    // Up to 40 m: free space at the slope distance.
    EXPECT_NEAR(p.At(0.03), FreeSpaceField(std::sqrt(0.03 * 0.03 + 1e-6 * 20 * 20)), 1e-12);
    EXPECT_TRUE(std::isnan(p.Predict({0.03, 0, 0, true}).mixedFieldDbuv));
}

TEST(P1546v6Profile, LowFrequencySeaPathsByTheFresnelRule)
{
    // 60 MHz, warm sea, 1 %, h1 = 50 m: up to df = D06(60, 50, 10) the
    // maximum; from there to d600 = D06(600, 50, 10) a straight line in
    // log10(d) to the field at d600.
    const FieldProfile p(Station(60, 1, 50, 50), ZoneKind::Warm);
    const double df = FresnelClearanceKm(60, 50, 10), d600 = FresnelClearanceKm(600, 50, 10);
    ASSERT_GT(df, 1);
    const auto mixed = [&](double d) { return p.Predict(LandAndSea(d, d, ZoneKind::Warm)).mixedFieldDbuv; };
    for (double d : {1.0, df / 2, df})
        EXPECT_EQ(mixed(d), p.Predict(LandAndSea(d, d, ZoneKind::Warm)).maximumDbuv) << d;
    const double a = mixed(df * 1.1), b = mixed(df * 1.6), c = mixed(df * 2.2);
    const double slope1 = (b - a) / std::log10(1.6 / 1.1), slope2 = (c - b) / std::log10(2.2 / 1.6);
    ASSERT_LT(df * 2.2, d600);
    EXPECT_NEAR(slope1, slope2, 1e-9);
    // Above 100 MHz the rule does not apply: the curves are read as usual.
    const FieldProfile above(Station(100, 1, 50, 50), ZoneKind::Warm);
    const Prediction at1 = above.Predict(LandAndSea(1, 1, ZoneKind::Warm));
    EXPECT_LT(at1.mixedFieldDbuv, at1.maximumDbuv);
}

// A table of stations for the knots: heights that blend and cross the
// nominal heights and 10 m, negative heff, urban receivers whose R2' moves,
// sea receivers below 10 m, caps at short range and above 2000 MHz.
std::vector<std::pair<StationInputs, std::optional<ZoneKind>>> KnotStations()
{
    std::vector<std::pair<StationInputs, std::optional<ZoneKind>>> out;
    for (double f : {45.0, 160.0, 900.0, 3500.0})
        for (double t : {1.0, 20.0, 50.0}) {
            out.push_back({Station(f, t, 20, 300), std::nullopt});
            out.push_back({Station(f, t, 1200, 2500, ReceiverArea::Urban, 1.5, 10), std::nullopt});
            out.push_back({Station(f, t, 5, -60, ReceiverArea::DenseUrban, 3), ZoneKind::Cold});
            out.push_back({Station(f, t, 60, 8, ReceiverArea::Suburban, 12, 99), ZoneKind::Warm});
            out.push_back({Station(f, t, 40, 40, ReceiverArea::Sea, 4), ZoneKind::Warm});
            out.push_back({Station(f, t, 6, 6, ReceiverArea::Sea, 5), ZoneKind::Cold});
            // A tall mast and a suburban receiver: the slope term turns the
            // field between 1 and 3 km, inside one bracket of the curves.
            out.push_back({Station(f, t, 540, 540, ReceiverArea::Suburban, 1.5), ZoneKind::Warm});
            // R2' meets h2 at 20 km (see ReceiverTermJumpIsARise).
            out.push_back({Station(f, t, 5, 5, ReceiverArea::Urban, 15.0075), std::nullopt});
        }
    return out;
}

TEST(P1546v6Profile, KnotsHoldTheFormChanges)
{
    // ha 20 m, heff 300 m: h1 reaches 37.5, 75 and 150 m inside the blend.
    const auto knots = FieldProfile(Station(600, 50, 20, 300)).KnotsKm();
    EXPECT_TRUE(std::is_sorted(knots.begin(), knots.end()));
    for (double d :
         {0.04, 1.0, 3.0, 15.0, 25.0, 1000.0, 3 + 12 * 17.5 / 280, 3 + 12 * 55.0 / 280, 3 + 12 * 130.0 / 280})
        EXPECT_TRUE(std::any_of(knots.begin(), knots.end(), [&](double k) { return std::abs(k - d) < 1e-9; })) << d;

    // An urban receiver: where R2' = (1000 d R2 - 15 h1) / (1000 d - 15)
    // reaches h2 (h1 = heff = 100 m from 15 km on: never; ha = 100 m up to
    // 3 km: at d = 15 (100 - 1.5) / (1000 (15 - 1.5)) km).
    const auto urban = FieldProfile(Station(600, 50, 100, 100, ReceiverArea::Urban, 1.5)).KnotsKm();
    const double r2h2 = 15 * (100 - 1.5) / (1000 * (15 - 1.5));
    EXPECT_TRUE(std::any_of(urban.begin(), urban.end(), [&](double k) { return std::abs(k - r2h2) < 1e-12; }));

    // A 2500 m antenna at 1 km is held to the maximum: where that stops is a
    // knot, or it stops beyond 15 km over land where the field is known to
    // fall (no search needs a knot there).
    for (const double f : {900.0, 100.0}) {
        const FieldProfile tall(Station(f, 50, 2500, 2500));
        const auto tallKnots = tall.KnotsKm();
        const auto limited = [&](double d) {
            const Prediction p = tall.Predict({d, 0, 0, true});
            return p.mixedFieldDbuv == p.maximumDbuv;
        };
        ASSERT_TRUE(limited(1));
        const auto after =
            std::find_if(tallKnots.begin(), tallKnots.end(), [&](double k) { return k > 1 && !limited(k); });
        ASSERT_NE(after, tallKnots.end());
        if (!limited(*after * (1 - 1e-9))) {  // the first knot past the hold is not where it ends
            EXPECT_GE(*(after - 1), 15) << f << " MHz: ends between " << *(after - 1) << " and " << *after << " km";
            EXPECT_TRUE(tall.Shape(false, 15).falls) << f << " MHz";
        }
    }
}

TEST(P1546v6Profile, WhereTheMaximumStartsOrStopsHoldingOverLandIsAKnot)
{
    // Below 1 km the curves are read at 1 km against the maximum at the real
    // distance: with a tall mast the maximum of each band and percentage
    // starts holding the zones' field inside one piece, and further out lets
    // it go. Wherever that hold changes between two close samples, a knot
    // lies between them, unless the field is known to fall there (from 15 km
    // on, from the tables alone: no search needs a knot there). (Over the
    // sea the maximum bends with the enhancement, and a piece held at both
    // ends may let go inside while the field keeps falling: no knot is
    // needed there, see the next test.)
    int changes = 0;
    for (const auto& [in, sea] : KnotStations()) {
        const FieldProfile p(in, sea);
        const auto knots = p.KnotsKm();
        const bool fallsFrom15 = p.Shape(false, 15).falls;
        const auto held = [&](double d) {
            const Prediction e = p.Predict({d, 0, 0, true});
            return std::abs(e.mixedFieldDbuv - e.maximumDbuv) < 1e-9;  // held, to the rounding of the mixing
        };
        bool before = held(0.05);
        for (double d = 0.05; d < 999;) {
            const double next = d * 1.003;
            const bool after = held(next);
            if (after != before) {
                ++changes;
                EXPECT_TRUE((d >= 15 && fallsFrom15) ||
                            std::any_of(knots.begin(), knots.end(), [&](double k) { return k >= d && k <= next; }))
                    << in.frequencyMHz << " MHz " << in.timePercent << " % ha " << in.haM << " heff " << in.heffM
                    << ": the hold changes between " << d << " and " << next << " km";
            }
            before = after;
            d = next;
        }
    }
    EXPECT_GT(changes, 20);  // the table holds such changes at all
}

TEST(P1546v6Profile, BetweenKnotsTheFieldNeverTurns)
{
    // Sampled finely, the value between two neighbouring knots moves one
    // way only, on all-land and all-sea paths.
    int intervals = 0;
    for (const auto& [in, sea] : KnotStations()) {
        const FieldProfile p(in, sea);
        const auto knots = p.KnotsKm();
        for (bool allSea : {false, true}) {
            if (allSea && !sea) continue;
            const auto at = [&](double d) { return allSea ? p.At(d, d) : p.At(d); };
            if (allSea && in.heffM < 3) continue;
            for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
                const double a = knots[k], b = knots[k + 1];
                if (a < 0.04 || b > 1000) continue;
                // Inside the piece: at a knot the value may jump (eq. (11b) and
                // (11c) do not meet at D20).
                std::vector<double> v;
                for (int i = 1; i < 48; ++i) v.push_back(at(a * std::pow(b / a, i / 48.0)));
                const double rise = v.back() - v.front();
                for (std::size_t i = 0; i + 1 < v.size(); ++i) {
                    const double step = v[i + 1] - v[i];
                    if (step * rise < 0 && std::abs(step) > 1e-9) {
                        ADD_FAILURE() << in.frequencyMHz << " MHz " << in.timePercent << " % ha " << in.haM << " heff "
                                      << in.heffM << " area " << AreaName(in.area) << (allSea ? " sea" : " land")
                                      << ": turns between " << a << " and " << b << " km";
                        break;
                    }
                }
                ++intervals;
            }
        }
    }
    EXPECT_GT(intervals, 5000);
}

TEST(P1546v6Profile, ValuesAtKnotsAreTheModelsThere)
{
    // The ranges read these instead of the model: the same numbers, bit for
    // bit, at knots of the shape's own paths.
    for (const auto& [in, sea] : KnotStations()) {
        const FieldProfile p(in, sea);
        for (bool allSea : {false, true}) {
            if (allSea && !sea) continue;
            const ProfileShape shape = p.Shape(allSea);
            // Over land every profile has pieces of one h1 and one distance
            // bracket from 15 km on, whose knots it evaluates.
            if (!allSea) {
                EXPECT_FALSE(shape.valuesAtKnots.empty());
            }
            double last = 0;
            for (const auto& [km, value] : shape.valuesAtKnots) {
                EXPECT_GT(km, last);
                last = km;
                EXPECT_TRUE(std::binary_search(shape.knotsKm.begin(), shape.knotsKm.end(), km)) << km;
                EXPECT_EQ(value, allSea ? p.At(km, km) : p.At(km)) << in.frequencyMHz << " MHz at " << km << " km";
            }
        }
    }
}

TEST(P1546v6Profile, AShapeFromADistanceIsTheWholeShapeFromThere)
{
    // The ranges never look nearer than 1 km and ask for the shape from
    // there: the same knots and values from 1 km on, and a field that falls
    // there, whatever it does nearer. Where it falls from 1 km only, sampled
    // finely it never rises from there.
    int fallingFromThereOnly = 0;
    for (const auto& [in, sea] : KnotStations()) {
        const FieldProfile p(in, sea);
        for (bool allSea : {false, true}) {
            if (allSea && !sea) continue;
            const ProfileShape whole = p.Shape(allSea), fromThere = p.Shape(allSea, 1);
            const auto from1 = [](const std::vector<double>& knots) {
                return std::vector<double>(std::lower_bound(knots.begin(), knots.end(), 1.0), knots.end());
            };
            const std::string what =
                std::to_string(in.frequencyMHz) + " MHz ha " + std::to_string(in.haM) + (allSea ? " sea" : " land");
            EXPECT_EQ(from1(fromThere.knotsKm), from1(whole.knotsKm)) << what;
            auto values = whole.valuesAtKnots;
            std::erase_if(values, [](const std::pair<double, double>& v) { return v.first < 1; });
            EXPECT_EQ(fromThere.valuesAtKnots, values) << what;
            if (whole.falls) {
                EXPECT_TRUE(fromThere.falls) << what;
            }
            if (!fromThere.falls || whole.falls) continue;
            ++fallingFromThereOnly;
            const auto at = [&](double d) { return allSea ? p.At(d, d) : p.At(d); };
            double previous = at(1);
            for (double d = 1.005; d < 1000; d *= 1.005) {
                const double e = at(d);
                ASSERT_LE(e, previous + 1e-9) << what << " at " << d << " km";
                previous = e;
            }
        }
    }
    EXPECT_GT(fallingFromThereOnly, 0);  // some stations rise below 1 km only
}

TEST(P1546v6Profile, WhereAShapeFromFifteenKmFallsTheFieldNeverRisesThere)
{
    // From 15 km on, a land field may be known to fall from the tables and a
    // few terms alone, without a look at the model: wherever the shape from
    // there says the field falls, sampled finely it never rises, for
    // stations drawn over the whole model (frequencies and heights read by
    // extrapolation, every area, clutter, locations and time). Some fields
    // do rise there: below 100 MHz with h1 near 3000 m the extrapolations
    // in frequency and height lift the far curves a little.
    std::vector<StationInputs> stations = {Station(38.85, 50, 2.92, 3249.68, ReceiverArea::DenseUrban, 1.5),
                                           Station(45.37, 10, 2600.81, 2600.81, ReceiverArea::Urban, 1.5)};
    stations[0].r2M = 40;
    stations[1].r2M = 25;
    std::mt19937 random(1546);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const auto pick = [&](std::initializer_list<double> items) {
        return items.begin()[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    };
    for (int n = 0; n < 300; ++n) {
        const double ha = std::exp(uniform(std::log(1.0), std::log(3000.0)));
        StationInputs in = Station(std::exp(uniform(std::log(30.0), std::log(4000.0))), pick({1, 5, 10, 30, 50}), ha,
                                   pick({ha, ha, uniform(-50, 3500)}), static_cast<ReceiverArea>(random() % 5),
                                   pick({1.5, 3, 10, 20}), pick({1, 50, 50, 90}));
        in.r2M = pick({in.r2M, in.r2M, 5, 25});
        stations.push_back(in);
    }
    int falling = 0, rising = 0;
    for (const StationInputs& in : stations) {
        std::optional<FieldProfile> p;
        try {
            p.emplace(in);
        } catch (const fsi::Error&) {
            continue;  // a receiver height the area does not take
        }
        const bool falls = p->Shape(false, 15).falls;
        double previous = p->At(15), mostRise = 0;
        for (double d = 15 * 1.002; d < 1000; d *= 1.002) {
            const double e = p->At(d);
            mostRise = std::max(mostRise, e - previous);
            previous = e;
        }
        EXPECT_FALSE(falls && mostRise > 1e-9)
            << in.frequencyMHz << " MHz " << in.timePercent << " % ha " << in.haM << " heff " << in.heffM << " area "
            << AreaName(in.area) << ": rises by " << mostRise << " dB";
        falling += falls;
        rising += mostRise > 1e-9;
    }
    EXPECT_GT(falling, 150);  // most fields fall from 15 km on, and are known to
    EXPECT_GE(rising, 2);     // the fixture holds fields that do not
}

TEST(P1546v6Profile, ReceiverTermJumpIsARise)
{
    // h1 5 m below R2 15 m: R2' = 15 + 15 (15 - 5) / (1000 d - 15) falls to
    // h2 = 15.0075 m at d = 20.015 km, where the urban correction passes from
    // 6.03 - J(nu) to its other branch, about 0.002 dB higher. Away from it
    // the field falls, so only a look just beside that knot sees the rise.
    const FieldProfile p(Station(600, 50, 5, 5, ReceiverArea::Urban, 15.0075));
    const double jump = 15 * (5 - 15.0075) / (1000 * (15 - 15.0075));
    ASSERT_GT(p.At(jump * (1 + 1e-9)), p.At(jump * (1 - 1e-9)));
    const auto knots = p.KnotsKm();
    EXPECT_TRUE(std::any_of(knots.begin(), knots.end(), [&](double k) { return std::abs(k - jump) < 1e-9; }));
    EXPECT_FALSE(p.Shape().falls);
}

TEST(P1546v6Profile, FallsOnlyWhereTheFieldNeverRises)
{
    // A 40 m antenna over land: the field falls all the way. A 2500 m one is
    // held to the maximum at short range and, with the slope term counted
    // twice there, rises before it falls.
    EXPECT_TRUE(FieldProfile(Station(600, 50, 40, 40)).Shape().falls);
    EXPECT_FALSE(FieldProfile(Station(900, 50, 2500, 2500)).Shape().falls);
    for (const auto& [in, sea] : KnotStations()) {
        const FieldProfile p(in, sea);
        if (!p.Shape().falls) continue;
        double previous = p.At(0.04);
        for (double d = 0.04 * 1.01; d < 1000; d *= 1.01) {
            const double e = p.At(d);
            ASSERT_LE(e, previous + 1e-9) << in.frequencyMHz << " MHz ha " << in.haM << " at " << d << " km";
            previous = e;
        }
    }
}

}  // namespace
