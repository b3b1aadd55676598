#include "model/Itu1546.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using fsi::itu1546::FieldStrengthProfile;

TEST(ProfileShape, KnotsOfTallAndLowAntennas)
{
    // 10 m and above: the tabulated distances. Below 10 m the 10 m curve is
    // used from dH(h) = 4.1 sqrt(h) km on, shifted by dH(10) - dH(h).
    const auto tall = FieldStrengthProfile("50", "L", 100, 40).KnotsKm();
    ASSERT_EQ(tall.size(), 78u);
    EXPECT_EQ(tall.front(), 1);
    EXPECT_EQ(tall[20], 25);
    EXPECT_EQ(tall.back(), 1000);

    const double dH10 = 4.1 * std::sqrt(10.0), dH4 = 4.1 * std::sqrt(4.0);  // 12.965, 8.2
    const auto low = FieldStrengthProfile("50", "L", 100, 4).KnotsKm();
    const std::vector<double> head(low.begin(), low.begin() + 10);
    EXPECT_EQ(head, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, dH4, 13 - dH10 + dH4}));
    EXPECT_DOUBLE_EQ(low.back(), 1000 - dH10 + dH4);
    EXPECT_TRUE(std::is_sorted(low.begin(), low.end()));

    // At 0 m the shifted curve starts right away.
    const auto ground = FieldStrengthProfile("01", "L", 100, 0).KnotsKm();
    EXPECT_DOUBLE_EQ(ground.front(), 13 - dH10);
}

TEST(ProfileShape, BetweenKnotsTheFieldNeverTurns)
{
    // Sampled finely, the value between two knots moves one way only.
    for (double h : {0.0, 4.0, 9.99, 10.0, 37.4, 1200.0}) {
        for (double f : {30.0, 160.0, 3000.0}) {
            const FieldStrengthProfile p("50", "L", f, h);
            const auto knots = p.KnotsKm();
            for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
                const double a = knots[k], b = knots[k + 1];
                const double sign = p.At(b) - p.At(a);
                for (int i = 0; i < 8; ++i) {
                    const double x = a + (b - a) * i / 8, y = a + (b - a) * (i + 1) / 8;
                    EXPECT_GE((p.At(y) - p.At(x)) * sign, -1e-9) << h << " m " << f << " MHz " << a << ".." << b;
                }
            }
        }
    }
}

TEST(ProfileShape, FallsWithDistanceUnlessTheInterpolationMakesItRise)
{
    struct Case {
        const char* time;
        const char* path;
        double frequencyMHz;
        double heightM;
        bool falls;
    } const cases[] = {
        {"50", "L", 160, 40, true},
        {"01", "L", 30, 1200, true},
        {"01", "L", 3000, 0, true},
        {"50", "L", 100, 4, true},
        {"10", "L", 4000, 600, true},
        // Extrapolated sea curves rise in places.
        {"50", "S", 30, 10, false},
        {"50", "S", 20, 1200, false},
        {"10", "C", 4000, 300, true},  // rises only where the maximum holds it down
        {"01", "W", 20, 100, false},
        {"50", "S", 160, 40, true},
    };
    for (const auto& c : cases) {
        const FieldStrengthProfile p(c.time, c.path, c.frequencyMHz, c.heightM);
        EXPECT_EQ(p.FallsWithDistance(), c.falls) << c.time << c.path << " " << c.frequencyMHz << " " << c.heightM;
        // The answer is the one a fine scan gives.
        bool rises = false;
        for (double d = 0.5; d < 1100 && !rises; d += 0.25) rises = p.At(d + 0.25) > p.At(d);
        EXPECT_EQ(!rises, c.falls) << c.time << c.path << " " << c.frequencyMHz << " " << c.heightM;
    }
}

}  // namespace
