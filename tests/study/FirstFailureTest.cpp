#include "study/FirstFailure.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using fsi::FirstFailure;
using Margin = std::function<double(double)>;
using Outcome = FirstFailure::Outcome;

struct Result {
    Outcome outcome;
    double km;
    int evaluations;
};

// Feeds `margin` at `samples` in one pass; `mayTurnDown` for every interval.
Result Search(const Margin& margin, const std::vector<double>& samples, bool mayTurnDown)
{
    int evaluations = 0;
    const auto counted = [&](double x) {
        ++evaluations;
        return margin(x);
    };
    FirstFailure search;
    for (double x : samples) search.Sample(counted, x, margin(x), mayTurnDown);
    search.End();
    return {search.State(), search.State() == Outcome::FailsAt ? search.Km() : 0, evaluations};
}

TEST(FirstFailure, OutcomesOnSimpleMargins)
{
    struct Case {
        const char* what;
        Margin margin;
        std::vector<double> samples;
        bool mayTurnDown;
        Outcome outcome;
        double km;
    } const cases[] = {
        {"falls through zero at 7", [](double x) { return 7 - x; }, {1, 5, 10, 20}, false, Outcome::FailsAt, 7},
        {"zero at a sample still holds", [](double x) { return 10 - x; }, {1, 10, 20}, false, Outcome::FailsAt, 10},
        {"fails at the start", [](double x) { return 0.5 - x; }, {1, 10}, false, Outcome::FailsAtStart, 0},
        {"zero at the start holds", [](double x) { return 1 - x; }, {1, 10}, false, Outcome::FailsAt, 1},
        {"holds throughout", [](double x) { return x; }, {1, 10, 1000}, false, Outcome::HoldsThroughout, 0},
        {"one sample that holds", [](double) { return 1.0; }, {1}, false, Outcome::HoldsThroughout, 0},
        {"one sample that fails", [](double) { return -1.0; }, {1}, false, Outcome::FailsAtStart, 0},
        // A rise after the crossing does not hide it: the second sample fails.
        {"first of two crossings",
         [](double x) { return (x - 3) * (x - 30); },
         {1, 10, 100},
         false,
         Outcome::FailsAt,
         3},
    };
    for (const auto& c : cases) {
        const Result r = Search(c.margin, c.samples, c.mayTurnDown);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        if (c.outcome == Outcome::FailsAt) {
            EXPECT_NEAR(r.km, c.km, fsi::kCrossingToleranceKm / 2) << c.what;
        }
    }
}

TEST(FirstFailure, DipBetweenTwoSamplesThatHold)
{
    // (x - 5)^2 - 1 is >= 0 at 1 and 10 but below zero from 4 to 6.
    const Margin dip = [](double x) { return (x - 5) * (x - 5) - 1; };
    const Result looked = Search(dip, {1, 10}, true);
    EXPECT_EQ(looked.outcome, Outcome::FailsAt);
    EXPECT_NEAR(looked.km, 4, fsi::kCrossingToleranceKm / 2);
    // Told the margin cannot turn down, the samples are trusted.
    EXPECT_EQ(Search(dip, {1, 10}, false).outcome, Outcome::HoldsThroughout);

    // Narrow dips: found down to about the tolerance, and a margin that
    // touches zero without going below does not fail.
    struct Case {
        double halfWidth;  // the margin is below zero within 6.3 +- halfWidth
        Outcome outcome;
    } const cases[] = {
        {2.0, Outcome::FailsAt},
        {0.1, Outcome::FailsAt},
        {0.02, Outcome::FailsAt},
        {0, Outcome::HoldsThroughout},
    };
    for (const auto& c : cases) {
        const Margin m = [&](double x) { return (x - 6.3) * (x - 6.3) - c.halfWidth * c.halfWidth; };
        const Result r = Search(m, {1, 25}, true);
        EXPECT_EQ(r.outcome, c.outcome) << c.halfWidth;
        if (c.outcome == Outcome::FailsAt) {
            EXPECT_NEAR(r.km, 6.3 - c.halfWidth, fsi::kCrossingToleranceKm / 2);
        }
    }
}

TEST(FirstFailure, AHumpNeverFails)
{
    // A maximum between the samples: the minimum is at an end, which holds.
    const Margin hump = [](double x) { return 10 - (x - 5) * (x - 5); };
    EXPECT_EQ(Search(hump, {2, 8}, true).outcome, Outcome::HoldsThroughout);
}

TEST(FirstFailure, BisectionCostStaysSmall)
{
    // A 25 km interval to 0.01 km: a dozen evaluations, not a fine scan.
    const Result r = Search([](double x) { return 612.3 - x; }, {600, 625}, false);
    EXPECT_EQ(r.outcome, Outcome::FailsAt);
    EXPECT_NEAR(r.km, 612.3, fsi::kCrossingToleranceKm / 2);
    EXPECT_LE(r.evaluations, 12);
}

}  // namespace
