#include "StudyFixture.h"

#include "common/NumberText.h"
#include "model/CurveSet.h"
#include "study/Ranges.h"
#include "study/StationField.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using fsi::StationField;
using fsi::testing::Study;

fsi::StudyRanges RangesOf(Study& s)
{
    fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table);
    return fsi::ComputeRanges(s.params);
}

TEST(RangesSearch, ValuesAreTheExactCrossingRounded)
{
    // 1000 W at 37.5 m and 100 MHz: W50 is the tabulated curve FV50L37,
    // between 100 and 110 km E100 + (E110 - E100) log(x / 100) / log(1.1).
    // E min is set where that meets given distances, a hair either side of
    // the 0.05 km the texts round at: the text is the crossing rounded, not
    // the middle of a bracket around it.
    const double e100 = fsi::itu1546::CurveValue("FV50L37", 36), e110 = fsi::itu1546::CurveValue("FV50L37", 37);
    const auto levelAt = [&](double x) { return e100 + (e110 - e100) * std::log10(x / 100) / std::log10(1.1); };
    for (double target : {104.2499, 104.2501, 100.0502, 100.0498, 107.777, 109.96}) {
        Study s;
        auto& e = s.params.entries;
        e.edtPowerWanted = e.edtPowerInterferer = "1000";
        e.edtFreq = "100";
        e.edtHantWanted = e.edtHantInterferer = "37.5";
        e.edtEminimum = fsi::FormatFixed(levelAt(target), 1, 12);
        const double level = fsi::ParseDecimal(e.edtEminimum);
        const double exact = 100 * std::pow(1.1, (level - e100) / (e110 - e100));
        const auto r = RangesOf(s);
        ASSERT_TRUE(r[fsi::kRangeNoiseEmin].km) << target;
        EXPECT_NEAR(*r[fsi::kRangeNoiseEmin].km, exact, 1e-7) << target;
        EXPECT_EQ(r[fsi::kRangeNoiseEmin].text, fsi::FormatFixed(exact, 1, 1)) << target;
    }
}

TEST(RangesSearch, SeaStudiesPassedOverAgreeWithEveryKnot)
{
    // With sea the fields are sampled knot by knot; where the all-land and
    // all-sea parts fall, the stretch where even their bounds hold is passed
    // over. Sampling every knot (RangeSearch::Knots) must find the same.
    struct Case {
        const char* freq;
        const char* hWanted;
        const char* hInterferer;
        const char* distance;
        const char* seaFrom;
        const char* seaTo;
        int seaType;
        const char* tropo;
        int pr;
        const char* radius;
    } const cases[] = {
        {"160", "40", "100", "200", "30", "120", 0, "1", 0, ""},
        {"450", "150", "300", "400", "-50", "60", 1, "7.5", 1, "25"},
        {"900", "37.5", "600", "120", "0", "200", 0, "50", 2, ""},
        {"2400", "1200", "20", "700", "300", "650", 1, "3", 0, "80"},
        {"3000", "10", "10", "90", "0", "1000", 0, "1", 0, ""},
        {"60", "600", "75", "999", "-300", "40", 1, "20", 1, "150"},
        {"1800", "75", "75", "300", "140", "160", 0, "10", 0, ""},
    };
    for (const auto& c : cases) {
        Study s;
        auto& e = s.params.entries;
        e.edtFreq = c.freq;
        e.edtHantWanted = c.hWanted;
        e.edtHantInterferer = c.hInterferer;
        e.edtDistance = c.distance;
        e.edtSeaFrom = c.seaFrom;
        e.edtSeaTo = c.seaTo;
        e.rdgSeaType = c.seaType;
        e.edtTropoTime = c.tropo;
        e.rdgPR = c.pr;
        e.edtServiceRadius = c.radius;
        const auto guided = RangesOf(s);
        const auto everyKnot = fsi::ComputeRanges(s.params, fsi::WantedField(s.params), fsi::InterfererField(s.params),
                                                  fsi::RangeSearch::Knots);
        for (int k = 0; k < fsi::kRangeCount; ++k) {
            SCOPED_TRACE(std::string(fsi::kRangeNames[k]) + " at " + c.freq + " MHz, sea " + c.seaFrom + ".." +
                         c.seaTo);
            EXPECT_EQ(guided[k].text, everyKnot[k].text);
            ASSERT_EQ(guided[k].km.has_value(), everyKnot[k].km.has_value());
            if (guided[k].km) {
                EXPECT_NEAR(*guided[k].km, *everyKnot[k].km, 1e-6);
            }
        }
    }
}

TEST(RangesSearch, InterferenceCrossingIsWhereTheFieldsMeet)
{
    // W50(x) = I(D - x) + PR at the value given, to far below the 0.05 km
    // shown, over land (straight pieces solved by Newton steps) and with sea.
    struct Case {
        const char* freq;
        const char* hWanted;
        const char* hInterferer;
        const char* distance;
        const char* seaFrom;
        const char* seaTo;
    } const cases[] = {
        {"160", "40", "100", "200", "", ""},        {"2500", "75", "1100", "60", "", ""},
        {"450", "4", "300", "150", "", ""},         {"30", "600", "1200", "900", "", ""},
        {"900", "150", "150", "300", "100", "250"},
    };
    for (const auto& c : cases) {
        Study s;
        auto& e = s.params.entries;
        e.edtFreq = c.freq;
        e.edtHantWanted = c.hWanted;
        e.edtHantInterferer = c.hInterferer;
        e.edtDistance = c.distance;
        e.edtSeaFrom = c.seaFrom;
        e.edtSeaTo = c.seaTo;
        e.rdgPR = 3;
        e.edtPR = "0";
        const auto r = RangesOf(s);
        const fsi::StationField w = fsi::WantedField(s.params), i = fsi::InterfererField(s.params);
        const double d = fsi::ParseDecimal(c.distance);
        for (int k : {fsi::kRangeInterferenceSteady, fsi::kRangeInterferenceTropo}) {
            const auto margin = [&](double x) {
                const StationField::Pair at = i.SteadyAndTropo(d - x);
                return w.Steady(x) - (k == fsi::kRangeInterferenceSteady ? at.steady : at.tropo);
            };
            ASSERT_TRUE(r[k].km) << c.freq << " " << r[k].text;
            const double x = *r[k].km;
            EXPECT_GE(margin(x - 1e-6), 0) << c.freq << " " << fsi::kRangeNames[k];
            EXPECT_LT(margin(x + 1e-6), 0) << c.freq << " " << fsi::kRangeNames[k];
        }
    }
}

}  // namespace
