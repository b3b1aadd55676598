#include "RangesFixture.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/Itu1546.h"
#include "study/FirstFailure.h"
#include "study/Ranges.h"
#include "study/StationField.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace fsi::testing {
namespace {

TEST(Ranges, NoiseLimitedOnTabulatedValues)
{
    // Levels met exactly at tabulated distances cross there; -68.3 dBuV/m is
    // met between 975 and 1000 km at 975 (40/39)^(1.876/1.888) = 999.84 km.
    struct Case {
        const char* eMin;
        const char* eComfort;
        const char* noiseMin;
        const char* noiseComfort;
    } const cases[] = {
        {"15.524", "45.097", "100.0", "25.0"},
        {"49.695", "62.99", "20.0", "10.0"},
        {"-68.3", "-66.424", "999.8", "975.0"},
        {"-68.312", "-1000", ">1000.0", ">1000.0"},  // met at 1000 km itself: never below
        {"94.7", "1000", "<1.0", "<1.0"},            // already below at 1 km
        {"94.636", "94.6", "1.0", "1.0"},            // just met at 1 km
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        s.params.entries.edtEminimum = c.eMin;
        s.params.entries.edtEmedian = c.eComfort;
        const auto r = RangesOf(s);
        EXPECT_EQ(r[fsi::kRangeNoiseEmin].text, c.noiseMin) << c.eMin;
        EXPECT_EQ(r[fsi::kRangeNoiseEcomfort].text, c.noiseComfort) << c.eComfort;
    }
}

TEST(Ranges, PlainValuesCarryTheirKilometres)
{
    Study s;
    OnTheTabulatedCurve(s);
    s.params.entries.edtEminimum = "15.524";
    s.params.entries.edtEmedian = "1000";
    const auto r = RangesOf(s);
    ASSERT_TRUE(r[fsi::kRangeNoiseEmin].km.has_value());
    EXPECT_NEAR(*r[fsi::kRangeNoiseEmin].km, 100, 0.05);
    EXPECT_FALSE(r[fsi::kRangeNoiseEcomfort].km.has_value());  // "<1.0"
}

TEST(Ranges, EqualStationsWithoutProtectionMeetHalfWay)
{
    // With the same field from both sides and 0 dB, W50(x) < I50(D - x)
    // first holds just beyond D / 2; the tropo interferer comes closer.
    for (const char* d : {"30", "200", "1000", "41.4"}) {
        Study s;
        OnTheTabulatedCurve(s);
        OtherPr(s, "0");
        s.params.entries.edtDistance = d;
        const auto r = RangesOf(s);
        const double half = fsi::ParseDecimal(d) / 2;
        ASSERT_TRUE(r[fsi::kRangeInterferenceSteady].km) << d;
        EXPECT_NEAR(*r[fsi::kRangeInterferenceSteady].km, half, 0.05) << d;
        EXPECT_EQ(r[fsi::kRangeInterferenceSteady].text, fsi::FormatFixed(half, 1, 1)) << d;
        ASSERT_TRUE(r[fsi::kRangeInterferenceTropo].km) << d;
        EXPECT_LT(*r[fsi::kRangeInterferenceTropo].km, half) << d;
    }
}

TEST(Ranges, ProtectionRatioAndPowersEnterAsInTheTable)
{
    // W50(10) - I50(20) = 62.99 - 49.695 = 13.295 dB on the tabulated curve:
    // at D = 30 km the steady interference-limited range is 10 km whenever the
    // interferer's e.r.p. plus the ratio add up to 13.295 dB over the wanted.
    struct Case {
        const char* wantedW;
        const char* interfererW;
        int prChoice;
        const char* otherPr;
    } const cases[] = {
        {"1000", "1000", 3, "13.295"}, {"100", "1000", 3, "3.295"},     {"1000", "10000", 3, "3.295"},
        {"1000", "100", 3, "23.295"},  {"1000", "2135.502086", 0, "0"},  // 10 dB same channel + 3.295 dB of power
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        auto& e = s.params.entries;
        e.edtPowerWanted = c.wantedW;
        e.edtPowerInterferer = c.interfererW;
        e.rdgPR = c.prChoice;
        e.edtPR = c.otherPr;
        e.edtDistance = "30";
        const auto r = RangesOf(s);
        EXPECT_EQ(r[fsi::kRangeInterferenceSteady].text, "10.0")
            << c.wantedW << " " << c.interfererW << " " << c.prChoice << " " << c.otherPr;
    }
}

TEST(Ranges, EachProtectionChoiceIsItsRatio)
{
    // A choice gives the very ranges that its ratio typed as "other" gives.
    const std::pair<int, const char*> choices[] = {{0, "10"}, {1, "-30"}, {2, "-80"}};
    for (const auto& [choice, db] : choices) {
        for (const char* d : {"40", "200", "700"}) {
            Study chosen, typed;
            chosen.params.entries.rdgPR = choice;
            chosen.params.entries.edtDistance = typed.params.entries.edtDistance = d;
            OtherPr(typed, db);
            EXPECT_EQ(TextsOf(RangesOf(chosen)), TextsOf(RangesOf(typed))) << choice << " at " << d << " km";
        }
    }
    // And the three differ from each other.
    Study a, b, c;
    b.params.entries.rdgPR = 1;
    c.params.entries.rdgPR = 2;
    const auto ra = RangesOf(a), rb = RangesOf(b), rc = RangesOf(c);
    EXPECT_LT(*ra[fsi::kRangeInterferenceSteady].km, *rb[fsi::kRangeInterferenceSteady].km);
    EXPECT_LT(*rb[fsi::kRangeInterferenceSteady].km, *rc[fsi::kRangeInterferenceSteady].km);
}

TEST(Ranges, ReceptionTypeLowersTheFieldsNotTheirRatio)
{
    // Mobile reception at 100 MHz takes 11 dB off every field: the noise
    // ranges need 11 dB less, the interference ranges stay where they are.
    Study reference, mobile;
    OnTheTabulatedCurve(reference);
    OnTheTabulatedCurve(mobile);
    mobile.params.entries.cmbRXtype = 1;
    reference.params.entries.edtEminimum = "45.097";
    mobile.params.entries.edtEminimum = "34.097";
    reference.params.entries.edtEmedian = mobile.params.entries.edtEmedian = "45.097";
    const Texts r = TextsOf(RangesOf(reference)), m = TextsOf(RangesOf(mobile));
    EXPECT_EQ(r[fsi::kRangeNoiseEmin], "25.0");
    EXPECT_EQ(m[fsi::kRangeNoiseEmin], "25.0");
    EXPECT_EQ(r[fsi::kRangeNoiseEcomfort], "25.0");
    EXPECT_NE(m[fsi::kRangeNoiseEcomfort], "25.0");
    for (int i : {fsi::kRangeInterferenceSteady, fsi::kRangeInterferenceTropo})
        EXPECT_EQ(r[i], m[i]) << fsi::kRangeNames[i];
}

TEST(Ranges, InterferenceSpanEnds)
{
    struct Case {
        const char* distance;
        const char* pr;
        const char* steady;
        const char* tropo;
    } const cases[] = {
        {"200", "-300", ">199.0", ">199.0"},  // never interfered: the span ends 1 km short of D
        {"1000", "-300", ">999.0", ">999.0"},
        {"1500", "-300", ">1000.0", ">1000.0"},  // and never beyond 1000 km
        {"250.06", "-300", ">249.1", ">249.1"},
        {"200", "300", "<1.0", "<1.0"},  // interfered from the start
        {"2", "-300", ">1.0", ">1.0"},   // a span of one point
        {"2", "300", "<1.0", "<1.0"},
        {"1.99", "-300", kDash.c_str(), kDash.c_str()},
        {"1", "0", kDash.c_str(), kDash.c_str()},
        {"-5", "0", kDash.c_str(), kDash.c_str()},
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        OtherPr(s, c.pr);
        s.params.entries.edtDistance = c.distance;
        const auto r = RangesOf(s);
        EXPECT_EQ(r[fsi::kRangeInterferenceSteady].text, c.steady) << c.distance << " " << c.pr;
        EXPECT_EQ(r[fsi::kRangeInterferenceTropo].text, c.tropo) << c.distance << " " << c.pr;
    }
}

TEST(Ranges, UsableIsTheSmallerOfNoiseAndTropoInterference)
{
    // Noise range by E min on the tabulated curve, tropo interference by
    // the ratio at D = 200 km.
    struct Case {
        const char* eMin;
        const char* pr;
        const char* distance;
        std::string usable;
    } const cases[] = {
        {"45.097", "-300", "200", "25.0"},                                    // 25.0 and ">199.0"
        {"-1000", "-300", "200", ">199.0"},                                   // ">1000.0" and ">199.0"
        {"-1000", "-300", "1500", ">1000.0"},                                 // ">1000.0" twice
        {"-66.424", "-300", "200", ">199.0"},                                 // 975.0 is no less than "at least 199"
        {"94.7", "-300", "200", "<1.0"},                                      // "<1.0" and ">199.0"
        {"-1000", "300", "200", "<1.0"},                                      // ">1000.0" and "<1.0"
        {"45.097", "300", "200", "<1.0"},     {"45.097", "0", "1.5", kDash},  // no interference range below 2 km
    };
    for (const auto& c : cases) {
        Study s;
        OnTheTabulatedCurve(s);
        OtherPr(s, c.pr);
        s.params.entries.edtEminimum = c.eMin;
        s.params.entries.edtDistance = c.distance;
        const auto r = RangesOf(s);
        EXPECT_EQ(r[fsi::kRangeUsable].text, c.usable) << c.eMin << " " << c.pr << " " << c.distance;
    }

    // Both plain: the smaller one, whichever it is.
    Study s;
    OnTheTabulatedCurve(s);
    OtherPr(s, "0");
    s.params.entries.edtDistance = "200";
    s.params.entries.edtEminimum = "49.695";  // 20.0
    EXPECT_EQ(RangesOf(s)[fsi::kRangeUsable].text, "20.0");
    s.params.entries.edtEminimum = "-60";
    const auto r = RangesOf(s);
    EXPECT_EQ(r[fsi::kRangeUsable].text, r[fsi::kRangeInterferenceTropo].text);
    EXPECT_EQ(r[fsi::kRangeUsable].km, r[fsi::kRangeInterferenceTropo].km);
}

// The definitions applied by a plain scan in 0.01 km steps: the first x of
// [1, end] where `fails`, within 0.005 km, or the text of a special case.
fsi::RangeValue ScanFirstFailure(const std::function<bool(double)>& fails, double end)
{
    if (fails(1)) return {"<1.0", std::nullopt};
    for (int i = 1;; ++i) {
        const double x = 1 + i * 0.01;
        if (x > end) return {">" + fsi::FormatFixed(end, 1, 1), std::nullopt};
        if (fails(x)) return {"", x - 0.005};
    }
}

TEST(Ranges, AgreeWithAFineScanWhereTheCurvesAreIrregular)
{
    // Low antennas follow the 10 m curve shifted; frequencies outside
    // 100..2000 MHz are extrapolated and not monotonic everywhere.
    struct Case {
        const char* freq;
        const char* hWanted;
        const char* hInterferer;
        const char* distance;
        const char* pr;
    } const cases[] = {
        {"160", "3", "0", "120", "10"},       {"160", "0", "9.99", "40", "0"},      {"30", "600", "1200", "900", "-30"},
        {"3000", "1200", "20", "800", "-80"}, {"3000", "0.5", "300", "300", "-80"}, {"30", "10", "2", "1000", "10"},
        {"2500", "75", "150", "60", "-30"},   {"450", "37.4", "37.6", "3", "0"},
    };
    for (const auto& c : cases) {
        Study s;
        auto& e = s.params.entries;
        e.edtFreq = c.freq;
        e.edtHantWanted = c.hWanted;
        e.edtHantInterferer = c.hInterferer;
        e.edtDistance = c.distance;
        OtherPr(s, c.pr);
        const auto r = RangesOf(s);
        const fsi::StationField w = fsi::WantedField(s.params), i = fsi::InterfererField(s.params);
        const double d = fsi::ParseDecimal(c.distance), pr = s.params.ProtectionRatioDb;
        const double eMin = fsi::ParseDecimal(e.edtEminimum), eComfort = fsi::ParseDecimal(e.edtEmedian);
        const fsi::RangeValue expected[] = {
            ScanFirstFailure([&](double x) { return w.Steady(x) < eMin; }, 1000),
            ScanFirstFailure([&](double x) { return w.Steady(x) < eComfort; }, 1000),
            ScanFirstFailure([&](double x) { return w.Steady(x) < i.Steady(d - x) + pr; }, std::min(d - 1, 1000.0)),
            ScanFirstFailure([&](double x) { return w.Steady(x) < i.Tropo(d - x) + pr; }, std::min(d - 1, 1000.0)),
        };
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(fsi::kRangeNames[k]) + " at " + c.freq + " MHz, " + c.hWanted + " / " +
                         c.hInterferer + " m, " + c.distance + " km, " + c.pr + " dB");
            if (!expected[k].km) {
                EXPECT_EQ(r[k].text, expected[k].text);
            } else {
                ASSERT_TRUE(r[k].km) << r[k].text;
                EXPECT_NEAR(*r[k].km, *expected[k].km, 0.015);
            }
        }
    }
}

TEST(Ranges, EntryThatIsNoNumberIsNamed)
{
    struct Case {
        std::string fsi::StudyEntries::*entry;
        const char* name;
    } const cases[] = {
        {&fsi::StudyEntries::edtDistance, "edtDistance"},
        {&fsi::StudyEntries::edtEminimum, "edtEminimum"},
        {&fsi::StudyEntries::edtEmedian, "edtEmedian"},
        {&fsi::StudyEntries::edtServiceRadius, "edtServiceRadius"},
    };
    for (const auto& c : cases) {
        Study s;
        fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table);
        s.params.entries.*c.entry = "12,5";
        try {
            fsi::ComputeRanges(s.params);
            ADD_FAILURE() << c.name << " accepted";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(e.Entry(), c.name);
        }
    }
}

TEST(Ranges, TheTwoWaysToCallAgree)
{
    Study s;
    s.params.entries.edtServiceRadius = "17";
    const auto viaParameters = RangesOf(s);
    const auto viaFields = fsi::ComputeRanges(s.params, fsi::WantedField(s.params), fsi::InterfererField(s.params));
    EXPECT_EQ(TextsOf(viaParameters), TextsOf(viaFields));
}

TEST(Ranges, BisectionAloneAgreesWithSamplingEveryKnot)
{
    // Where the fields never rise the crossings are bisected directly; the
    // knot-by-knot search must give the same values on the same studies.
    struct Case {
        const char* freq;
        const char* hWanted;
        const char* hInterferer;
        const char* distance;
        int pr;
        const char* radius;
        const char* eMin;
    } const cases[] = {
        {"160", "40", "100", "200", 0, "", "-2"},    {"30", "3", "1200", "1000", 1, "40", "10"},
        {"3000", "0", "9", "55.5", 2, "", "-60"},    {"450", "600", "20", "1.5", 0, "7", "30"},
        {"100", "37.5", "37.5", "2", 0, "", "94.7"}, {"2000", "1200", "1200", "999", 1, "800", "-1000"},
    };
    for (const auto& c : cases) {
        Study s;
        auto& e = s.params.entries;
        e.edtFreq = c.freq;
        e.edtHantWanted = c.hWanted;
        e.edtHantInterferer = c.hInterferer;
        e.edtDistance = c.distance;
        e.rdgPR = c.pr;
        e.edtServiceRadius = c.radius;
        e.edtEminimum = c.eMin;
        const auto auto_ = RangesOf(s);
        const auto knots = fsi::ComputeRanges(s.params, fsi::WantedField(s.params), fsi::InterfererField(s.params),
                                              fsi::RangeSearch::Knots);
        for (int k = 0; k < fsi::kRangeCount; ++k) {
            SCOPED_TRACE(std::string(fsi::kRangeNames[k]) + " at " + c.freq + " MHz, " + c.hWanted + " / " +
                         c.hInterferer + " m, " + c.distance + " km");
            ASSERT_EQ(auto_[k].km.has_value(), knots[k].km.has_value()) << auto_[k].text << " vs " << knots[k].text;
            if (auto_[k].km)
                EXPECT_NEAR(*auto_[k].km, *knots[k].km, fsi::kCrossingToleranceKm);
            else
                EXPECT_EQ(auto_[k].text, knots[k].text);
        }
    }
}

}  // namespace
}  // namespace fsi::testing
