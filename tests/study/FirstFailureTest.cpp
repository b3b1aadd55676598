#include "study/FirstFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST(SolveCrossing, ExactOnTheScaleWhereTheMarginIsStraight)
{
    // 40 - 20 log10(x + 3) crosses zero at x = 97 km. On its own scale
    // (shift 3) the first step lands on it; on x itself, or with another
    // shift, the secant steps with their safeguard still get there.
    const auto margin = [](double x) { return 40 - 20 * std::log10(x + 3); };
    struct Case {
        double shift;
        int mostEvaluations;
    } const cases[] = {{3, 3}, {std::nan(""), 20}, {0, 20}, {250, 20}};
    for (const auto& c : cases) {
        int evaluations = 0;
        const auto counted = [&](double x) {
            ++evaluations;
            return margin(x);
        };
        const double km = fsi::SolveCrossing(counted, 10, margin(10), 400, margin(400), c.shift);
        EXPECT_NEAR(km, 97, fsi::kCrossingPrecisionKm) << c.shift;
        EXPECT_LE(evaluations, c.mostEvaluations) << c.shift;
        // The other way round: holding at the far end, failing nearer.
        const auto rising = [&](double x) { return -margin(x); };
        EXPECT_NEAR(fsi::SolveCrossing(rising, 400, rising(400), 10, rising(10), c.shift), 97,
                    fsi::kCrossingPrecisionKm)
            << c.shift;
    }
    // Read off the two ends alone when the margin is known to be straight.
    EXPECT_NEAR(fsi::StraightCrossing(10, margin(10), 400, margin(400), 3), 97, 1e-9);
    // A margin that is zero at the end that holds crosses there.
    EXPECT_NEAR(fsi::SolveCrossing(margin, 97, 0, 400, margin(400), 3), 97, fsi::kCrossingPrecisionKm);
}

TEST(FirstFailure, NonRisingMarginBisectedOverItsPoints)
{
    // 612.3 - x over the points 1, 100, 600, 625 and 1000: the interval is
    // found at the points and the crossing solved inside it.
    const std::vector<double> points = {1, 100, 600, 625, 1000};
    struct Case {
        double crossing;
        Outcome outcome;
    } const cases[] = {{612.3, Outcome::FailsAt},
                       {0.5, Outcome::FailsAtStart},
                       {1000, Outcome::HoldsThroughout},
                       {1, Outcome::FailsAt},
                       {100, Outcome::FailsAt}};
    for (const auto& c : cases) {
        const Margin margin = [&](double x) { return c.crossing - x; };
        double solvedFrom = 0, solvedTo = 0;
        FirstFailure search;
        search.SearchNonRising(margin, points, [&](double holds, double mHolds, double fails, double mFails) {
            solvedFrom = holds;
            solvedTo = fails;
            return fsi::SolveCrossing(margin, holds, mHolds, fails, mFails);
        });
        ASSERT_EQ(search.State(), c.outcome) << c.crossing;
        if (c.outcome != Outcome::FailsAt) continue;
        EXPECT_NEAR(search.Km(), c.crossing, fsi::kCrossingPrecisionKm) << c.crossing;
        // Neighbouring points around the crossing.
        EXPECT_LE(solvedFrom, c.crossing);
        EXPECT_GT(solvedTo, c.crossing);
        EXPECT_EQ(std::upper_bound(points.begin(), points.end(), solvedFrom) - points.begin(),
                  std::lower_bound(points.begin(), points.end(), solvedTo) - points.begin());
    }
}

}  // namespace
