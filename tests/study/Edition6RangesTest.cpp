// The ranges of P.1546-6 studies against a brute-force search: each margin
// is scanned in small steps along its span and the first change bisected.
// The guided search samples the fields only at their knots, so a knot set
// that misses a turn of the field (the 3-15 km blend of h1, R2' moving with
// the distance, a maximum that starts or stops deciding, the slope term,
// mixed land and sea) shows here as a range that differs.

#include "StudyFixture.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Ranges.h"
#include "study/StationField.h"
#include "study/StudyTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace {

using fsi::StationField;
using fsi::testing::Study;

constexpr double kStepKm = 0.02;

// The first x of [1, end] where margin(x) < 0, scanned then bisected; none
// when it holds throughout. A margin failing at 1 km gives 1.
std::optional<double> FirstFailure(const std::function<double(double)>& margin, double end)
{
    if (margin(1) < 0) return 1.0;
    double previous = 1;
    for (int i = 1;; ++i) {
        const double x = std::min(1 + i * kStepKm, end);
        if (margin(x) < 0) {
            double holds = previous, fails = x;
            while (fails - holds > 1e-9) {
                const double mid = 0.5 * (holds + fails);
                (margin(mid) < 0 ? fails : holds) = mid;
            }
            return 0.5 * (holds + fails);
        }
        if (x >= end) return std::nullopt;
        previous = x;
    }
}

// The text of a first failure over [1, end] as the ranges show it.
std::string NoiseText(std::optional<double> km, double end)
{
    if (!km) return ">" + fsi::FormatFixed(end, 1, 1);
    if (*km == 1.0) return "<1.0";
    return fsi::FormatFixed(*km, 1, 1);
}

// A crossing this close to where the shown text rounds may round either way.
bool NearRounding(std::optional<double> km)
{
    if (!km) return false;
    const double tenths = *km * 10;
    return std::abs(tenths - std::floor(tenths) - 0.5) < 1e-4;
}

struct Drawn {
    Study study;
    std::string label;
};

// A P.1546-6 study drawn at random over the inputs that change the fields'
// form: frequency, heights (below 10 m, negative heff), receiver, locations,
// time, sea anywhere on the line.
void Draw(std::mt19937& random, Study& s, std::string& label)
{
    auto& e = s.params.entries;
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    const auto pick = [&](std::initializer_list<const char*> items) {
        return std::string(items.begin()[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)]);
    };
    const auto text = [](double v) { return fsi::FormatFixed(v, 1, 3); };
    e.cmbEdition = 1;
    e.edtFreq = text(std::exp(uniform(std::log(30.0), std::log(4000.0))));
    e.edtHantWanted = pick({"1", "4", "9.5", "10", "20", "37.5", "75", "150", "600", "1200", "3000"});
    e.edtHantInterferer = pick({"2", "7", "10", "25", "50", "100", "300", "1000", "2500"});
    e.edtHeffWanted = pick({"", "", "-40", "-5", "3", "15", "80", "400", "1500"});
    e.edtHeffInterferer = pick({"", "", "-100", "-2", "6", "30", "200", "900", "3500"});
    e.edtRxHeight = pick({"1.5", "3", "10", "10", "20", "40"});
    e.cmbRxArea = std::uniform_int_distribution<int>(0, 3)(random);
    e.edtR2 = pick({"", "", "0", "5", "12", "25", "40"});
    e.edtLocationsWanted = pick({"50", "50", "1", "10", "90", "99"});
    e.edtLocationsInterferer = pick({"50", "50", "5", "50", "95"});
    e.edtTropoTime = pick({"1", "1", "2.5", "10", "25", "50"});
    const int distance = std::uniform_int_distribution<int>(2, 1200)(random);
    e.edtDistance = std::to_string(distance);
    if (uniform(0, 1) < 0.5) {
        const double from = uniform(-300, distance + 200);
        e.edtSeaFrom = text(from);
        e.edtSeaTo = text(from + uniform(0.5, 600));
        e.rdgSeaType = std::uniform_int_distribution<int>(0, 1)(random);
    }
    e.edtPowerWanted = pick({"1", "30", "1000"});
    e.edtPowerInterferer = pick({"0.1", "47", "5000"});
    e.rdgPR = 3;
    e.edtPR = pick({"-30", "0", "10", "25"});
    e.edtServiceRadius = text(uniform(1, 150));
    label = e.edtFreq + " MHz, ha " + e.edtHantWanted + "/" + e.edtHantInterferer + ", heff '" + e.edtHeffWanted +
            "'/'" + e.edtHeffInterferer + "', h2 " + e.edtRxHeight + ", area " + std::to_string(e.cmbRxArea) +
            ", R2 '" + e.edtR2 + "', q " + e.edtLocationsWanted + "/" + e.edtLocationsInterferer + ", t " +
            e.edtTropoTime + ", D " + e.edtDistance + ", sea '" + e.edtSeaFrom + "'..'" + e.edtSeaTo + "' type " +
            std::to_string(e.rdgSeaType) + ", P " + e.edtPowerWanted + "/" + e.edtPowerInterferer + ", PR " + e.edtPR +
            ", radius " + e.edtServiceRadius;
}

// E min and E comfort where the wanted field meets them somewhere, so that
// the noise-limited searches end on a crossing more often than not.
void SetLevels(std::mt19937& random, Study& s, const StationField& wanted)
{
    std::uniform_real_distribution<double> x(1.5, 900);
    s.params.entries.edtEminimum = fsi::FormatFixed(wanted.Steady(x(random)), 1, 4);
    s.params.entries.edtEmedian = fsi::FormatFixed(wanted.Steady(x(random)), 1, 4);
}

TEST(Edition6Ranges, AgreeWithABruteForceSearch)
{
    std::mt19937 random(20261216);
    int checked = 0;
    for (int n = 0; n < 150; ++n) {
        Study s;
        std::string label;
        Draw(random, s, label);
        SCOPED_TRACE(label);
        try {
            fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table);
            SetLevels(random, s, fsi::WantedField(s.params));
            fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table);
        } catch (const fsi::Error& error) {
            // A sea path with h1 below 0 m, or an all-sea path with heff below
            // 3 m, has no value: the study says so and names the entry.
            const std::string message = error.what();
            EXPECT_TRUE(message.find("below 0 m") != std::string::npos ||
                        message.find("below 3 m") != std::string::npos)
                << message;
            EXPECT_TRUE(error.Entry() == "edtHeffWanted" || error.Entry() == "edtHeffInterferer") << error.Entry();
            continue;
        }
        const fsi::StudyRanges r = fsi::ComputeRanges(s.params);
        const StationField w = fsi::WantedField(s.params), i = fsi::InterfererField(s.params);
        const auto& p = s.params;

        const auto expectNoise = [&](int k, double level) {
            const std::optional<double> km = FirstFailure([&](double x) { return w.Steady(x) - level; }, 1000);
            if (!NearRounding(km)) {
                EXPECT_EQ(r[k].text, NoiseText(km, 1000)) << fsi::kRangeNames[k];
            }
        };
        expectNoise(fsi::kRangeNoiseEmin, fsi::ParseDecimal(p.entries.edtEminimum));
        expectNoise(fsi::kRangeNoiseEcomfort, fsi::ParseDecimal(p.entries.edtEmedian));

        const double d = fsi::ParseDecimal(p.entries.edtDistance);
        const double end = std::min(d - 1, 1000.0);
        const auto expectInterference = [&](int k, bool tropo) {
            const auto margin = [&](double x) {
                return w.Steady(x) - ((tropo ? i.Tropo(d - x) : i.Steady(d - x)) + p.ProtectionRatioDb);
            };
            const std::optional<double> km = FirstFailure(margin, end);
            if (!NearRounding(km)) {
                EXPECT_EQ(r[k].text, NoiseText(km, end)) << fsi::kRangeNames[k];
            }
        };
        expectInterference(fsi::kRangeInterferenceSteady, false);
        expectInterference(fsi::kRangeInterferenceTropo, true);

        // Separation: from 1000 km towards the interferer, the first y where
        // I(y) + PR rises above W50(R).
        const double radius = fsi::ParseDecimal(p.entries.edtServiceRadius);
        const double level = w.Steady(radius);
        const auto expectSeparation = [&](int k, bool tropo) {
            const auto margin = [&](double z) {
                return level - ((tropo ? i.Tropo(1001 - z) : i.Steady(1001 - z)) + p.ProtectionRatioDb);
            };
            const std::optional<double> z = FirstFailure(margin, 1000);
            std::string expected;
            if (!z)
                expected = fsi::FormatFixed(radius + 1, 1, 1);
            else if (*z == 1.0)
                expected = ">" + fsi::FormatFixed(radius + 1000, 1, 1);
            else if (NearRounding(radius + 1001 - *z))
                return;
            else
                expected = fsi::FormatFixed(radius + 1001 - *z, 1, 1);
            EXPECT_EQ(r[k].text, expected) << fsi::kRangeNames[k];
        };
        expectSeparation(fsi::kRangeSeparationSteady, false);
        expectSeparation(fsi::kRangeSeparationTropo, true);
        ++checked;
    }
    // Most drawn studies have values: the check is not passed by skipping.
    EXPECT_GT(checked, 100);
}

}  // namespace
