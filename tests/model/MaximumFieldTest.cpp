#include "model/CurveSet.h"
#include "model/Itu1546.h"
#include "model/PathProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace fsi::itu1546;

double LogInterp(double a, double b, double x, double x1, double x2)
{
    return a + (b - a) * std::log10(x / x1) / std::log10(x2 / x1);
}

// A curve at any distance, from the stored values alone (the end segments
// continued).
double CurveAt(const std::string& name, double d)
{
    int i = std::min(std::max(DistanceIndex(d), 1), 77);
    if (d == 1000) i = 77;
    return LogInterp(CurveValue(name, i), CurveValue(name, i + 1), d, TabulatedDistance(i), TabulatedDistance(i + 1));
}

// The field of a group ("01C") from its curves for an antenna of 10 m or
// more, in height then frequency, without the maximum.
double Uncapped(const std::string& group, double f, double h, double d)
{
    static const double heights[] = {10, 20, 37.5, 75, 150, 300, 600, 1200};
    static const char* const codes[] = {"10", "20", "37", "75", "150", "300", "600", "1200"};
    int j = 0;
    while (j < 6 && h >= heights[j + 1]) ++j;
    const auto inBand = [&](const char* band) {
        const std::string prefix = std::string("F") + band + group;
        return LogInterp(CurveAt(prefix + codes[j], d), CurveAt(prefix + codes[j + 1], d), h, heights[j],
                         heights[j + 1]);
    };
    if (f < 600) return LogInterp(inBand("V"), inBand("U"), f, 100, 600);
    return LogInterp(inBand("U"), inBand("L"), f, 600, 2000);
}

double MaxAt(const std::string& group, double d) { return CurveAt("FV" + group + "0", d); }

const std::pair<const char*, const char*> kGroups[] = {{"50", "L"}, {"10", "L"}, {"01", "L"}, {"50", "S"},
                                                       {"10", "C"}, {"01", "C"}, {"10", "W"}, {"01", "W"}};

TEST(MaximumFieldStrength, AllSeaAtThreeGigahertzIsHeldThere)
{
    // 3000 MHz, 10 m, cold sea at 1 %, 40 km: the curves extrapolated give
    // 85.96 dBuV/m for 1 kW; the group's maximum there is 78.862.
    const double uncapped = Uncapped("01C", 3000, 10, 40);
    EXPECT_NEAR(uncapped, 85.96, 0.005);
    EXPECT_EQ(FieldStrength1546("01", "C", 3000, 10, 40), 78.862);
    EXPECT_EQ(FieldStrengthOnPath(1, SeaType::Cold, 3000, 10, 40, 40), 78.862);
}

TEST(MaximumFieldStrength, NoFieldPassesItAndOthersAreLeftAlone)
{
    // Every group, frequencies far outside the tabulated ones included:
    // below the maximum the curves' value, above it the maximum.
    int held = 0;
    for (const auto& [time, path] : kGroups) {
        const std::string group = std::string(time) + path;
        for (double f : {20.0, 100.0, 450.0, 600.0, 2000.0, 3000.0, 10000.0})
            for (double h : {10.0, 37.5, 260.0, 1200.0})
                for (double d : {1.0, 3.7, 40.0, 333.0, 1000.0}) {
                    const double e = FieldStrength1546(time, path, f, h, d);
                    const double max = MaxAt(group, d), uncapped = Uncapped(group, f, h, d);
                    EXPECT_NEAR(e, std::min(uncapped, max), 1e-9) << group << " " << f << " MHz " << h << " m " << d;
                    held += uncapped > max;
                }
    }
    EXPECT_GT(held, 0);  // the grid does reach the maximum
}

TEST(MaximumFieldStrength, LandUpToFourGigahertzStaysBelowIt)
{
    // Why studies over land do not change: 20 to 4000 MHz, every nominal and
    // an in-between height, the tabulated distances (between them both are
    // straight lines in log d).
    for (const char* group : {"50L", "10L", "01L"})
        for (double f : {20.0, 30.0, 100.0, 1000.0, 2000.0, 3000.0, 4000.0})
            for (double h : {10.0, 20.0, 37.5, 75.0, 150.0, 300.0, 600.0, 900.0, 1200.0})
                for (int i = 1; i <= kDistanceCount; ++i) {
                    const double d = TabulatedDistance(i);
                    EXPECT_LT(Uncapped(group, f, h, d), MaxAt(group, d)) << group << " " << f << " " << h << " " << d;
                }
}

TEST(MaximumFieldStrength, OneEvaluationIsTheProfileBitForBit)
{
    // Whole kilometres look their bracket up, other distances work it out,
    // one evaluation combines the curves on the spot: all the same bits,
    // just below and above the nominal values and the tops of the scales too.
    for (const auto& [time, path] : kGroups) {
        const bool land = std::string(path) == "L";
        for (double f : {30.0, 100.0, 599.99, 600.0, 1234.5, 1999.99, 2000.0, 3000.0, 40000.0})
            for (double h : {0.0, 4.0, 9.99, 10.0, 19.99, 37.5, 512.0, 1199.99, 1200.0}) {
                if (h < 10 && !land) continue;
                const FieldStrengthProfile profile(time, path, f, h);
                for (double d : {0.3, 1.0, 2.0, 7.5, 19.999, 20.0, 21.0, 24.999, 25.001, 99.99, 100.0, 224.99, 627.0,
                                 975.0, 999.9, 1000.0, 1000.001, 1013.0})
                    ASSERT_EQ(FieldStrength1546(time, path, f, h, d), profile.At(d))
                        << time << path << " " << f << " MHz " << h << " m " << d << " km";
            }
    }
}

// Between two neighbouring knots a profile is a + b ln(d + c), c its
// ShiftKm there: the value halfway on that scale is the mean of the ends,
// and finer samples move one way only.
void ExpectStraightPieces(const FieldStrengthProfile& p, const std::string& what)
{
    const std::vector<double> knots = p.KnotsKm();
    for (std::size_t k = 0; k + 1 < knots.size() && knots[k] < 1000; ++k) {
        const double a = knots[k], b = knots[k + 1];
        const double c = p.ShiftKm(0.5 * (a + b));
        const double middle = std::exp(0.5 * (std::log(a + c) + std::log(b + c))) - c;
        const double ea = p.At(a), eb = p.At(b);
        EXPECT_NEAR(p.At(middle), 0.5 * (ea + eb), 1e-9 * (1 + std::abs(ea))) << what << " " << a << ".." << b;
        for (int i = 0; i < 8; ++i) {
            const double x = a + (b - a) * i / 8, y = a + (b - a) * (i + 1) / 8;
            EXPECT_GE((p.At(y) - p.At(x)) * (eb - ea), -1e-9) << what << " " << a << ".." << b;
        }
    }
}

TEST(MaximumFieldStrength, WhereItTakesOverIsAKnot)
{
    struct Case {
        const char* time;
        const char* path;
        double f;
        double h;
        bool held;  // the maximum takes over or lets go somewhere in 1..1000 km
    } const cases[] = {
        {"50", "L", 160, 40, false},  {"01", "W", 2000, 1200, true}, {"01", "C", 3000, 10, true},
        {"10", "W", 600, 300, false}, {"50", "L", 100, 4, false},    {"50", "L", 1e10, 9, true},
        {"50", "L", 1e12, 9.9, true}, {"50", "L", 1e10, 5, false},   {"50", "S", 20, 1200, false},
        {"01", "C", 450, 1200, true},
    };
    for (const auto& c : cases) {
        const FieldStrengthProfile p(c.time, c.path, c.f, c.h);
        const std::string what =
            std::string(c.time) + c.path + " " + std::to_string(c.f) + " MHz " + std::to_string(c.h) + " m";
        EXPECT_EQ(p.KnotsKm().size() > p.CurveKnotsKm().size(), c.held) << what;
        ExpectStraightPieces(p, what);
    }
}

}  // namespace
