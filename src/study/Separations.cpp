// The separations from interferer 1 for a service radius: how far it must
// stand so that its field plus the protection ratio stays at or below what
// the wanted service can take at the radius.

#include "study/FirstFailure.h"
#include "study/RangeTexts.h"
#include "study/Ranges.h"
#include "study/StationField.h"

#include <algorithm>
#include <cmath>

namespace fsi {

using namespace range_texts;

namespace {

// The separation for radius `r` from the search in z = -y (y the
// interferer's own distance) of the first place the margin fails.
RangeValue SeparationOf(const FirstFailure& search, double r)
{
    switch (search.State()) {
        case FirstFailure::Outcome::FailsAtStart: return BeyondEnd(r + kSpanEndKm);
        case FirstFailure::Outcome::FailsAt: return Plain(r - search.Km());
        default: return Plain(r + kSpanStartKm);
    }
}

}  // namespace

void SeparationsAtLevels(const StationField& interferer, std::optional<double> radiusKm,
                         std::optional<double> steadyLevelDb, std::optional<double> tropoLevelDb, double prDb,
                         RangeSearch how, StudyRanges& out)
{
    if (!radiusKm || !(*radiusKm > 0) || (!steadyLevelDb && !tropoLevelDb)) {
        out[kRangeSeparationSteady] = out[kRangeSeparationTropo] = NoValue();
        return;
    }
    const double r = *radiusKm;
    // A level that is not there is searched as the other one and its value dropped.
    const double levelSteady = steadyLevelDb.value_or(*tropoLevelDb);
    const double levelTropo = tropoLevelDb.value_or(*steadyLevelDb);
    const auto marginSteady = [&](double z) { return levelSteady - (interferer.Steady(-z) + prDb); };
    const auto marginTropo = [&](double z) { return levelTropo - (interferer.Tropo(-z) + prDb); };
    // Solved in y = -z, the interferer's own distance, on which the margin is
    // a straight line between neighbouring knots on the scale ln(y + c).
    const auto crossing = [&](const auto& margin) {
        return [&](double holds, double mHolds, double fails, double mFails) {
            const auto inY = [&](double y) { return margin(-y); };
            const double yHolds = -holds, yFails = -fails;
            const double shift = interferer.ShiftKm(std::min(yHolds, yFails), std::max(yHolds, yFails));
            if (std::isfinite(shift) && std::min(yHolds, yFails) + shift > 0)
                return -StraightCrossing(yHolds, mHolds, yFails, mFails, shift);
            return -SolveCrossing(inY, yHolds, mHolds, yFails, mFails, shift);
        };
    };
    const auto crossingSteady = crossing(marginSteady);
    const auto crossingTropo = crossing(marginTropo);
    // z from -1000 to -1 km: the interferer's knots from the far end.
    const SpanPoints ofInterferer(interferer.KnotsKm(), kSpanStartKm, kSpanEndKm);
    const std::size_t count = ofInterferer.Count();
    const auto pointAt = [&](std::size_t i) { return -ofInterferer(count - 1 - i); };

    FirstFailure steady, tropo;
    if (how == RangeSearch::Auto && interferer.FallsWithDistance()) {
        steady.SearchNonRising(marginSteady, count, pointAt, crossingSteady);
        tropo.SearchNonRising(marginTropo, count, pointAt, crossingTropo);
    } else {
        // Coming from far out the interferer's bound rises where its parts
        // fall (with RangeSearch::Knots every knot is sampled).
        const bool passOver = how == RangeSearch::Auto && interferer.BoundsFallWithDistance();
        const auto holdsThrough = [&](std::size_t k) {
            const StationField::Bounds i = interferer.BoundsAt(-pointAt(k));
            return (steady.Done() || Holds(levelSteady - (i.steadyHigh + prDb))) &&
                   (tropo.Done() || Holds(levelTropo - (i.tropoHigh + prDb)));
        };
        const auto sample = [&](std::size_t k, bool) {
            // One field against a fixed level: no turn between two knots.
            const double z = pointAt(k);
            const StationField::Pair i = interferer.SteadyAndTropo(-z);
            steady.Sample(marginSteady, z, levelSteady - (i.steady + prDb), false, crossingSteady);
            tropo.Sample(marginTropo, z, levelTropo - (i.tropo + prDb), false, crossingTropo);
        };
        ScanPoints(count, passOver, holdsThrough, sample, [&] { return steady.Done() && tropo.Done(); });
    }
    steady.End();
    tropo.End();
    out[kRangeSeparationSteady] = steadyLevelDb ? SeparationOf(steady, r) : NoValue();
    out[kRangeSeparationTropo] = tropoLevelDb ? SeparationOf(tropo, r) : NoValue();
}

}  // namespace fsi
