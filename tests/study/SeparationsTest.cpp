// The separations: how far the interferer must stand for the wanted
// station to serve its radius, steady and tropo.

#include "RangesFixture.h"

#include "model/Itu1546.h"

#include <gtest/gtest.h>

#include <string>

namespace fsi::testing {
namespace {

TEST(Ranges, SeparationForAServiceRadius)
{
    // Equal stations, 0 dB: I50(y) <= W50(R) from y = R on, so D = 2R.
    struct Case {
        const char* radius;
        const char* pr;
        std::string steady;
        std::string tropo;
    } const cases[] = {
        {"25", "0", "50.0", ""},
        {"100", "0", "200.0", ""},
        {"10", "0", "20.0", ""},
        {"25", "-300", "26.0", "26.0"},       // met from 1 km on: R + 1
        {"25", "300", ">1025.0", ">1025.0"},  // not even met at 1000 km
        {"12.5", "-300", "13.5", "13.5"},
        {"0", "0", kDash, kDash},  // no radius > 0
        {"-3", "0", kDash, kDash},
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        OtherPr(s, c.pr);
        s.params.entries.edtServiceRadius = c.radius;
        const auto r = RangesOf(s);
        EXPECT_EQ(r[fsi::kRangeSeparationSteady].text, c.steady) << c.radius << " " << c.pr;
        if (!c.tropo.empty()) {
            EXPECT_EQ(r[fsi::kRangeSeparationTropo].text, c.tropo) << c.radius << " " << c.pr;
        }
    }
}

TEST(Ranges, TropoSeparationIsWhereTheTropoFieldLastExceedsTheLevel)
{
    Study s;
    OnTheTabulatedCurve(s);
    OtherPr(s, "0");
    s.params.entries.edtServiceRadius = "25";
    const auto r = RangesOf(s);
    ASSERT_TRUE(r[fsi::kRangeSeparationTropo].km);
    const double y0 = *r[fsi::kRangeSeparationTropo].km - 25;
    const auto tropo = [](double y) { return fsi::itu1546::FieldStrength1546("01", "L", 100, 37.5, y); };
    EXPECT_GT(tropo(y0 - 0.05), 45.097);
    EXPECT_LE(tropo(y0 + 0.05), 45.097);
    EXPECT_GT(y0, 25);  // the 1 % field reaches further than the 50 % one
}

TEST(Ranges, EmptyRadiusIsTheUsableRange)
{
    struct Case {
        const char* eMin;
        const char* distance;
        const char* pr;
        std::string separation;
    } const cases[] = {
        {"45.097", "200", "0", "50.0"},   // usable 25.0, as if R = 25
        {"49.695", "200", "0", "40.0"},   // usable 20.0
        {"-1000", "200", "-300", kDash},  // usable ">199.0": no plain radius
        {"94.7", "200", "0", kDash},      // usable "<1.0"
        {"45.097", "1.5", "0", kDash},    // usable "—"
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        OtherPr(s, c.pr);
        s.params.entries.edtEminimum = c.eMin;
        s.params.entries.edtDistance = c.distance;
        for (const char* blank : {"", "  "}) {
            s.params.entries.edtServiceRadius = blank;
            const auto r = RangesOf(s);
            EXPECT_EQ(r[fsi::kRangeSeparationSteady].text, c.separation) << c.eMin << " " << c.distance;
        }
    }
    // A radius typed in wins over the usable range, also below 2 km.
    Study s;
    OnTheTabulatedCurve(s);
    OtherPr(s, "0");
    s.params.entries.edtDistance = "1.5";
    s.params.entries.edtServiceRadius = "25";
    EXPECT_EQ(RangesOf(s)[fsi::kRangeSeparationSteady].text, "50.0");
}

}  // namespace
}  // namespace fsi::testing
