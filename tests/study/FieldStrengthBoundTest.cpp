#include "StudyFixture.h"

#include "common/Error.h"
#include "study/FieldStrengthBound.h"
#include "study/PrepareStudy.h"
#include "study/StationField.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace fsi::testing {
namespace {

// Inputs drawn far and wide: usual studies, and e.r.p., frequencies,
// protection ratios at the ends of the doubles, heights below 10 m, sea on
// either side of either station, P.1546-6 effective heights below 0 m over
// the sea (a field that fails part-way down the table).
class Draw {
public:
    explicit Draw(unsigned seed) : random_(seed) {}

    StudyEntries Entries()
    {
        StudyEntries e;
        e.cmbEdition = Chance(0.2) ? 1 : 0;
        e.edtFreq = Chance(0.7) ? Text(LogUniform(30, 3000)) : Extreme(1e-300, 1e300);
        e.edtPowerWanted = Chance(0.7) ? Text(LogUniform(0.01, 1e6)) : Extreme(1e-300, 1e300);
        e.edtPowerInterferer = Chance(0.7) ? Text(LogUniform(0.01, 1e6)) : Extreme(1e-300, 1e300);
        e.edtHantWanted = Height();
        e.edtHantInterferer = Height();
        e.edtTropoTime = Pick({"1", "10", "50", Text(Uniform(1, 50))});
        e.edtDistance = std::to_string(1 + static_cast<int>(Uniform(0, 999)));
        if (Chance(0.35)) {
            const double a = Uniform(-300, 1200), b = Uniform(-300, 1200);
            e.edtSeaFrom = Text(std::fmin(a, b));
            e.edtSeaTo = Text(std::fmax(a, b));
            e.rdgSeaType = Chance(0.5) ? 1 : 0;
        }
        e.cmbRXtype = static_cast<int>(Uniform(0, 4));
        e.rdgPR = static_cast<int>(Uniform(0, 4));
        e.edtPR =
            Pick({Text(Uniform(-100, 100)), "1e300", "-1e300", "1.7976931348623157e308", "-1.7976931348623157e308"});
        if (e.cmbEdition == 1) {
            if (Chance(0.5)) e.edtHeffWanted = Text(Uniform(-60, 300));
            if (Chance(0.5)) e.edtHeffInterferer = Text(Uniform(-60, 300));
        }
        return e;
    }

private:
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    double LogUniform(double lo, double hi) { return std::exp(Uniform(std::log(lo), std::log(hi))); }
    std::string Pick(std::initializer_list<std::string> texts)
    {
        return texts.begin()[static_cast<std::size_t>(Uniform(0, static_cast<double>(texts.size())))];
    }
    // A magnitude between the two, or one of the ends of the doubles.
    std::string Extreme(double lo, double hi)
    {
        return Pick({Text(LogUniform(lo, hi)), "1.7976931348623157e308", "4.9e-324", "2.2250738585072014e-308"});
    }
    std::string Height()
    {
        return Pick({Text(Uniform(0, 10)), Text(Uniform(10, 1200)), Text(LogUniform(10, 1200)), "0", "10", "1200"});
    }
    static std::string Text(double value)
    {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return {buffer, end};
    }

    std::mt19937_64 random_;
};

struct Outcome {
    std::optional<std::string> error;
    std::string entry;
};

template <class Run>
Outcome OutcomeOf(Run&& run)
{
    try {
        run();
        return {};
    } catch (const Error& e) {
        return {e.what(), e.Entry()};
    }
}

// The field-strength table checked without its texts refuses exactly what
// the table filled cell by cell refuses, with the same message; where the
// inputs' bound passes the check, every cell lies inside it.
TEST(FieldStrengthBound, CheckedTableRefusesWhatTheFilledTableRefuses)
{
    Draw draw(20261216);
    int bounded = 0, boundedInDoubt = 0, refusedAtACell = 0;
    for (int n = 0; n < 1500; ++n) {
        const StudyEntries entries = draw.Entries();
        StudyParameters derived;
        derived.entries = entries;
        test::RecordedMessages messages;
        MemoryLabel label;
        try {
            DeriveStudyParameters(derived, messages, label);
        } catch (const Error&) {
            continue;  // no table to check
        }
        StudyParameters filledParams = derived, checkedParams = derived;
        MemoryTextGrid grid(kFieldStrengthCols, kFieldStrengthRows);
        InitFieldStrengthGrid(grid);
        std::optional<StudyStations> stations;
        const Outcome filled = OutcomeOf([&] { FillFieldStrengthTable(filledParams, grid); });
        const Outcome checked = OutcomeOf([&] { stations.emplace(CheckFieldStrengthTable(checkedParams)); });
        const std::string what = "draw " + std::to_string(n) + ": " + entries.edtFreq + " MHz, " +
                                 entries.edtPowerWanted + " W / " + entries.edtPowerInterferer + " W, PR " +
                                 entries.edtPR;
        ASSERT_EQ(checked.error, filled.error) << what;
        ASSERT_EQ(checked.entry, filled.entry) << what;
        EXPECT_EQ(checkedParams.WantedHeightM, filledParams.WantedHeightM) << what;
        EXPECT_EQ(checkedParams.InterfererHeightM, filledParams.InterfererHeightM) << what;
        if (filled.error) {
            // Refused part-way down the table, after its first cells.
            refusedAtACell += !grid.Cell(kColWantedSteady, 1).empty();
            continue;
        }

        const std::optional<FieldStrengthBound> bound = FieldStrengthBound::Of(checkedParams);
        ASSERT_EQ(bound.has_value(), checkedParams.ModelEdition == Edition::P1546_1) << what;
        if (!bound) continue;
        const ValueInterval wanted = bound->StationField(checkedParams.WantedErpDb, checkedParams.WantedHeightM);
        const ValueInterval interferer =
            bound->StationField(checkedParams.InterfererErpDb, checkedParams.InterfererHeightM);
        const ValueInterval plusPr = PlusDb(interferer, checkedParams.ProtectionRatioDb);
        const bool passes = PassesFieldStrengthCheck(wanted) && PassesFieldStrengthCheck(interferer) &&
                            PassesFieldStrengthCheck(plusPr);
        ++(passes ? bounded : boundedInDoubt);
        const auto inside = [](double value, const ValueInterval& in) { return value >= in.low && value <= in.high; };
        for (int row = 1; row < kFieldStrengthRows; ++row) {
            const StationField::Pair w = stations->wanted.SteadyAndTropo(row);
            const StationField::Pair i = stations->interferer.SteadyAndTropo(row);
            const double pr = checkedParams.ProtectionRatioDb;
            ASSERT_TRUE(inside(w.steady, wanted) && inside(w.tropo, wanted)) << what << ", row " << row;
            ASSERT_TRUE(inside(i.steady, interferer) && inside(i.tropo, interferer)) << what << ", row " << row;
            ASSERT_TRUE(inside(i.steady + pr, plusPr) && inside(i.tropo + pr, plusPr)) << what << ", row " << row;
        }
    }
    // The draws reach both ways through the check, and cells that fail.
    EXPECT_GT(bounded, 0);
    EXPECT_GT(boundedInDoubt, 0);
    EXPECT_GT(refusedAtACell, 0);
}

// The interval's ends by hand: 1000 W (30 dBW) at 100 MHz and 37.5 m, 1 %
// of the time, all land. The largest magnitude of the 50 % and 1 % land
// curves is the free-space maximum at 1 km, 106.9 dBuV/m; so is the highest
// value of the maximum curves.
TEST(FieldStrengthBound, IntervalFromTheCurveSets)
{
    StudyParameters p;
    p.FrequencyMHz = 100;
    p.TropoTimePercent = 1;
    const auto bound = FieldStrengthBound::Of(p);
    ASSERT_TRUE(bound);
    const ValueInterval at10m = bound->StationField(30, 37.5);
    EXPECT_NEAR(at10m.low, -106.9, 1e-5);
    EXPECT_NEAR(at10m.high, 106.9, 1e-5);
    // Below 10 m: three readings of the 10 m curve.
    EXPECT_NEAR(bound->StationField(30, 2).low, -3 * 106.9, 1e-5);
    EXPECT_NEAR(bound->StationField(30, 2).high, 106.9, 1e-5);

    // 10 GHz: the 600-2000 MHz curves extrapolated, w = ln(10000 / 600) /
    // ln(2000 / 600) = 2.337, so up to |1 - w| + |w| = 3.674 times as far.
    p.FrequencyMHz = 10000;
    const double w = std::log(10000.0 / 600) / std::log(2000.0 / 600);
    EXPECT_NEAR(FieldStrengthBound::Of(p)->StationField(30, 37.5).low, -106.9 * (2 * w - 1), 1e-4);

    p.ModelEdition = Edition::P1546_6;
    EXPECT_FALSE(FieldStrengthBound::Of(p));
}

TEST(FieldStrengthBound, PassesTheCheckOnlyFarInsideTheDoubles)
{
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        ValueInterval interval;
        bool passes;
    };
    const Case cases[] = {
        {{-200, 120}, true}, {{-1e300, 1e300}, true}, {{-1e301, 0}, false},
        {{0, kMax}, false},  {{kNaN, 0}, false},      {{0, std::numeric_limits<double>::infinity()}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesFieldStrengthCheck(c.interval), c.passes) << c.interval.low << " " << c.interval.high;
}

}  // namespace
}  // namespace fsi::testing
