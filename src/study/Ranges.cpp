#include "study/Ranges.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Aggregate.h"
#include "study/AggregateRanges.h"
#include "study/FirstFailure.h"
#include "study/RangeTexts.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// How the crossings are found without a fine scan.
// - Each station's field is, between two neighbouring knots of its profile
//   (StationField::KnotsKm), of the form a + b ln(d + c), so it only rises
//   or only falls there. The wanted station's ranges read its steady field
//   alone, so its steady knots (SteadyKnotsKm) suffice.
// - Fields that never rise with distance (the land curves, as far as the
//   tabulation goes): every margin below is then monotonic over its span,
//   so the first knot where it fails is found by bisecting over the knots.
// - Any other field:
//   - A single field against a fixed level (E min, E comfort, W50(R))
//     crosses it at most once between two knots: the knots are sampled and
//     the one interval where the condition changes is solved.
//   - The wanted field against the interferer's, W(x) - I(D - x), is sampled
//     at the knots of both (the interferer's mirrored to D - y). Between two
//     such points the derivative's sign is that of a linear function of x,
//     so the difference has at most one turn. A turn can hide a failure
//     between two samples that both hold only when it is a minimum, which
//     needs the interferer's field to rise with its distance there; such
//     intervals are searched for their minimum before they are passed.
// Inside the last interval the crossing is solved for (SolveCrossing) on the
// scale ln(d + c) on which the field there is a straight line, so it is
// exact, and the value shown is it rounded to 0.1 km.

namespace fsi {

using namespace range_texts;

namespace {

constexpr double kShortestDistanceKm = 2;  // the interference span 1 .. D - 1 km needs D >= 2 km

// The value of a finished search over a span ending at `endKm`.
RangeValue ValueOf(const FirstFailure& search, double endKm)
{
    switch (search.State()) {
        case FirstFailure::Outcome::FailsAtStart: return BelowStart();
        case FirstFailure::Outcome::FailsAt: return Plain(search.Km());
        default: return BeyondEnd(endKm);
    }
}

bool IsBelowStart(const RangeValue& v) { return v.text == "<1.0"; }

double InterferenceSpanEnd(double distanceKm) { return std::min(distanceKm - 1, kSpanEndKm); }

// The crossing of a margin of one station's field between two neighbouring
// knots, solved on the scale on which the field is a straight line there.
// A margin that is that field against a fixed level is `straight` there
// itself: its crossing is read off the two ends.
template <class Margin>
auto CrossingOf(const Margin& margin, const StationField& field, bool straight)
{
    return [&margin, &field, straight](double holds, double mHolds, double fails, double mFails) {
        const double shift = field.ShiftKm(std::min(holds, fails), std::max(holds, fails));
        if (straight && std::isfinite(shift) && std::min(holds, fails) + shift > 0)
            return StraightCrossing(holds, mHolds, fails, mFails, shift);
        return SolveCrossing(margin, holds, mHolds, fails, mFails, shift);
    };
}

// The crossing of W(x) - I(D - x) - PR (`margin`, I the steady or the
// tropo field) between two neighbouring points of the interference grid.
// There W is a + b ln(x + c) and I a' + b' ln(y + c'), y = D - x: from the
// fields at both ends the margin is known in closed form, and Newton steps
// (kept inside the interval) solve it. A field of no such form there is
// solved on the wanted field's scale (SolveCrossing).
template <class Margin>
double InterferenceCrossing(const Margin& margin, const StationField& wanted, const StationField& interferer,
                            double distanceKm, double holds, double mHolds, double fails, double mFails)
{
    const double lo = std::min(holds, fails), hi = std::max(holds, fails);
    const double cW = wanted.ShiftKm(lo, hi), cI = interferer.ShiftKm(distanceKm - hi, distanceKm - lo);
    if (!std::isfinite(cW) || !std::isfinite(cI) || !(lo + cW > 0) || !(distanceKm - hi + cI > 0))
        return SolveCrossing(margin, holds, mHolds, fails, mFails, cW);
    // I + PR at the ends is W - margin.
    const double wHolds = wanted.Steady(holds), wFails = wanted.Steady(fails);
    const double uW = std::log(holds + cW), uI = std::log(distanceKm - holds + cI);
    const double slopeW = (wFails - wHolds) / (std::log(fails + cW) - uW);
    const double slopeI = ((wFails - mFails) - (wHolds - mHolds)) / (std::log(distanceKm - fails + cI) - uI);
    const auto g = [&](double x) {
        return mHolds + slopeW * (std::log(x + cW) - uW) - slopeI * (std::log(distanceKm - x + cI) - uI);
    };
    double a = holds, b = fails;  // g(a) >= 0 > g(b)
    double x = holds + (fails - holds) * (mHolds / (mHolds - mFails));
    for (int step = 0; step < 60; ++step) {
        const double gx = g(x);
        if (gx == 0) return x;
        (gx > 0 ? a : b) = x;
        const double slope = slopeW / (x + cW) + slopeI / (distanceKm - x + cI);
        double next = x - gx / slope;
        if (!(next > std::min(a, b) && next < std::max(a, b))) next = 0.5 * (a + b);
        if (std::abs(next - x) <= kCrossingPrecisionKm) return next;
        x = next;
    }
    return x;
}

// The noise-limited ranges: the wanted field at 50 % against two fixed levels.
void NoiseLimited(const StationField& wanted, double eMin, double eComfort, RangeSearch how, StudyRanges& out)
{
    FirstFailure belowMin, belowComfort;
    const auto marginMin = [&](double x) { return wanted.Steady(x) - eMin; };
    const auto marginComfort = [&](double x) { return wanted.Steady(x) - eComfort; };
    const auto crossingMin = CrossingOf(marginMin, wanted, true);
    const auto crossingComfort = CrossingOf(marginComfort, wanted, true);
    const SpanPoints points(wanted.SteadyKnotsKm(), kSpanStartKm, kSpanEndKm);
    if (how == RangeSearch::Auto && wanted.SteadyFallsWithDistance()) {
        belowMin.SearchNonRising(marginMin, points.Count(), points, crossingMin);
        belowComfort.SearchNonRising(marginComfort, points.Count(), points, crossingComfort);
    } else {
        // Where the parts of a path partly on the sea fall, the field stays
        // above the smaller of them, which falls too (with RangeSearch::Knots
        // every knot is sampled).
        const bool passOver = how == RangeSearch::Auto && wanted.BoundsFallWithDistance();
        const auto holdsThrough = [&](std::size_t i) {
            const double low = wanted.BoundsAt(points(i)).steadyLow;
            return (belowMin.Done() || Holds(low - eMin)) && (belowComfort.Done() || Holds(low - eComfort));
        };
        const auto sample = [&](std::size_t i, bool) {
            const double x = points(i);
            const double w = wanted.Steady(x);
            belowMin.Sample(marginMin, x, w - eMin, false, crossingMin);
            belowComfort.Sample(marginComfort, x, w - eComfort, false, crossingComfort);
        };
        ScanPoints(points.Count(), passOver, holdsThrough, sample,
                   [&] { return belowMin.Done() && belowComfort.Done(); });
    }
    belowMin.End();
    belowComfort.End();
    out[kRangeNoiseEmin] = ValueOf(belowMin, kSpanEndKm);
    out[kRangeNoiseEcomfort] = ValueOf(belowComfort, kSpanEndKm);
}

// The interferer's knots y mirrored to x = D - y and strictly inside
// (lo, hi), in increasing x.
std::vector<double> MirroredKnots(const StationField& interferer, double distanceKm, double lo, double hi)
{
    const std::vector<double>& knots = interferer.KnotsKm();
    std::vector<double> mirrored;
    auto y = std::lower_bound(knots.begin(), knots.end(), distanceKm - lo);  // the first y at or past x = lo
    while (y != knots.begin()) {
        const double x = distanceKm - *--y;
        if (!(x < hi)) break;
        if (x > lo && (mirrored.empty() || x > mirrored.back())) mirrored.push_back(x);
    }
    return mirrored;
}

// The points of [lo, hi] where either field turns: the wanted field's knots
// and the interferer's mirrored to x = D - y, merged in increasing order.
std::vector<double> InterferenceGrid(const StationField& wanted, const StationField& interferer, double distanceKm,
                                     double lo, double hi)
{
    const SpanPoints ofWanted(wanted.SteadyKnotsKm(), lo, hi);
    const std::vector<double> ofInterferer = MirroredKnots(interferer, distanceKm, lo, hi);
    std::vector<double> grid;
    grid.reserve(ofWanted.Count() + ofInterferer.size());
    std::size_t w = 0;
    auto i = ofInterferer.begin();
    while (w < ofWanted.Count() || i != ofInterferer.end()) {
        const bool takeWanted = i == ofInterferer.end() || (w < ofWanted.Count() && ofWanted(w) <= *i);
        const double x = takeWanted ? ofWanted(w++) : *i++;
        if (grid.empty() || x > grid.back()) grid.push_back(x);
    }
    return grid;
}

// The two stations of the interference-limited ranges: the margins W50(x) -
// (I(D - x) + PR) for I at 50 % and at the tropo percentage, and how their
// crossings are solved.
struct Interference {
    const StationField& wanted;
    const StationField& interferer;
    double distanceKm;
    double prDb;

    auto SteadyMargin() const
    {
        return [this](double x) { return wanted.Steady(x) - (interferer.Steady(distanceKm - x) + prDb); };
    }
    auto TropoMargin() const
    {
        return [this](double x) { return wanted.Steady(x) - (interferer.Tropo(distanceKm - x) + prDb); };
    }
    template <class Margin>
    auto Crossing(const Margin& margin) const
    {
        return [this, &margin](double holds, double mHolds, double fails, double mFails) {
            return InterferenceCrossing(margin, wanted, interferer, distanceKm, holds, mHolds, fails, mFails);
        };
    }
};

// Both fields never rise: the wanted field falls and the interference rises
// towards the interferer, so the margins never rise. Bisected over the
// wanted field's knots first, then over the interferer's inside the interval
// found.
void BisectInterference(const Interference& f, double end, FirstFailure& steady, FirstFailure& tropo)
{
    const auto refined = [&](const auto& margin) {
        return [&](double holds, double mHolds, double fails, double mFails) {
            const std::vector<double> inside = MirroredKnots(f.interferer, f.distanceKm, holds, fails);
            const auto pointAt = [&](std::size_t i) {
                return i == 0 ? holds : i <= inside.size() ? inside[i - 1] : fails;
            };
            const SignChange c = BisectPoints(margin, inside.size() + 2, pointAt, mHolds, mFails);
            return f.Crossing(margin)(c.holds, c.mHolds, c.fails, c.mFails);
        };
    };
    const auto marginSteady = f.SteadyMargin();
    const auto marginTropo = f.TropoMargin();
    const SpanPoints points(f.wanted.SteadyKnotsKm(), kSpanStartKm, end);
    steady.SearchNonRising(marginSteady, points.Count(), points, refined(marginSteady));
    tropo.SearchNonRising(marginTropo, points.Count(), points, refined(marginTropo));
}

// Any other fields: sampled at the knots of both; with `passOver` the
// stretch where the bounds of the fields hold is passed over (the wanted
// field's bound falls and the interferer's rises towards it where their
// parts fall).
void SampleInterference(const Interference& f, double end, bool passOver, FirstFailure& steady, FirstFailure& tropo)
{
    const double d = f.distanceKm;
    const auto marginSteady = f.SteadyMargin();
    const auto marginTropo = f.TropoMargin();
    const auto crossingSteady = f.Crossing(marginSteady);
    const auto crossingTropo = f.Crossing(marginTropo);
    const std::vector<double> grid = InterferenceGrid(f.wanted, f.interferer, d, kSpanStartKm, end);
    const auto holdsThrough = [&](std::size_t k) {
        const double low = f.wanted.BoundsAt(grid[k]).steadyLow;
        const StationField::Bounds i = f.interferer.BoundsAt(d - grid[k]);
        return (steady.Done() || Holds(low - (i.steadyHigh + f.prDb))) &&
               (tropo.Done() || Holds(low - (i.tropoHigh + f.prDb)));
    };
    double lastW = 0, lastSteady = 0, lastTropo = 0;
    bool first = true;
    const auto sample = [&](std::size_t k, bool passedOver) {
        const double x = grid[k];
        const double w = f.wanted.Steady(x);
        const StationField::Pair i = f.interferer.SteadyAndTropo(d - x);
        // The margin falls steadily when the wanted field falls and the
        // interference rises towards the interferer; otherwise it may turn.
        // A stretch passed over holds throughout.
        const bool wantedFalls = first || passedOver || w <= lastW;
        const bool steadyRises = first || passedOver || i.steady >= lastSteady;
        const bool tropoRises = first || passedOver || i.tropo >= lastTropo;
        steady.Sample(marginSteady, x, w - (i.steady + f.prDb), !(wantedFalls && steadyRises), crossingSteady);
        tropo.Sample(marginTropo, x, w - (i.tropo + f.prDb), !(wantedFalls && tropoRises), crossingTropo);
        lastW = w;
        lastSteady = i.steady;
        lastTropo = i.tropo;
        first = false;
    };
    ScanPoints(grid.size(), passOver, holdsThrough, sample, [&] { return steady.Done() && tropo.Done(); });
}

// The interference-limited ranges: W50(x) against I(D - x) + PR, for I at
// 50 % and at the tropo percentage.
void InterferenceLimited(const StationField& wanted, const StationField& interferer, double distanceKm, double prDb,
                         RangeSearch how, StudyRanges& out)
{
    if (!(distanceKm >= kShortestDistanceKm)) {
        out[kRangeInterferenceSteady] = out[kRangeInterferenceTropo] = NoValue();
        return;
    }
    const double end = InterferenceSpanEnd(distanceKm);
    const Interference fields{wanted, interferer, distanceKm, prDb};
    FirstFailure steady, tropo;
    // With RangeSearch::Knots every point is sampled.
    const bool automatic = how == RangeSearch::Auto;
    if (automatic && wanted.SteadyFallsWithDistance() && interferer.FallsWithDistance())
        BisectInterference(fields, end, steady, tropo);
    else
        SampleInterference(fields, end,
                           automatic && wanted.BoundsFallWithDistance() && interferer.BoundsFallWithDistance(), steady,
                           tropo);
    steady.End();
    tropo.End();
    out[kRangeInterferenceSteady] = ValueOf(steady, end);
    out[kRangeInterferenceTropo] = ValueOf(tropo, end);
}

}  // namespace

// A plain value no larger than S is the smaller one.
RangeValue UsableRange(const RangeValue& noise, const RangeValue& interference, double distanceKm)
{
    if (noise.text == kNoValue || interference.text == kNoValue) return NoValue();
    if (IsBelowStart(noise) || IsBelowStart(interference)) return BelowStart();
    const double a = noise.km.value_or(kSpanEndKm);
    const double b = interference.km.value_or(InterferenceSpanEnd(distanceKm));
    if (a < b || (a == b && noise.km)) return noise;
    return interference;
}

namespace {

// The separations: R + y0, y0 the smallest y from which on I(y') + PR stays
// at or below W50(R) up to 1000 km. That is the first failure met when
// coming from 1000 km towards the interferer, so the search runs over
// z = -y from -1000 to -1 km.
void Separation(const StationField& wanted, const StationField& interferer, std::optional<double> radiusKm, double prDb,
                RangeSearch how, StudyRanges& out)
{
    if (!radiusKm || !(*radiusKm > 0)) {
        out[kRangeSeparationSteady] = out[kRangeSeparationTropo] = NoValue();
        return;
    }
    const double level = wanted.Steady(*radiusKm);
    SeparationsAtLevels(interferer, radiusKm, level, level, prDb, how, out);
}

}  // namespace

StudyRanges ComputeRanges(const StudyParameters& p, const StationField& wanted, const StationField& interferer,
                          RangeSearch how)
{
    const StudyEntries& e = p.entries;
    const double distanceKm = ParseEntryDecimal(e.edtDistance, "edtDistance");
    const double eMin = ParseEntryDecimal(e.edtEminimum, "edtEminimum");
    const double eComfort = ParseEntryDecimal(e.edtEmedian, "edtEmedian");
    std::optional<double> radiusKm;
    const bool radiusGiven = !TrimBlanks(e.edtServiceRadius).empty();
    if (radiusGiven) radiusKm = ParseEntryDecimal(e.edtServiceRadius, "edtServiceRadius");

    StudyRanges out;
    NoiseLimited(wanted, eMin, eComfort, how, out);
    InterferenceLimited(wanted, interferer, distanceKm, p.ProtectionRatioDb, how, out);
    out[kRangeUsable] = UsableRange(out[kRangeNoiseEmin], out[kRangeInterferenceTropo], distanceKm);
    if (!radiusGiven) radiusKm = out[kRangeUsable].km;
    Separation(wanted, interferer, radiusKm, p.ProtectionRatioDb, how, out);
    return out;
}

StudyRanges ComputeRanges(const StudyParameters& p)
{
    if (HasFurtherInterferers(p.entries)) return ComputeAggregateRanges(p).ranges;
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const StationField interferer = ForEntry("edtHantInterferer", [&] { return InterfererField(p); });
    return ComputeRanges(p, wanted, interferer, RangeSearch::Auto);
}

}  // namespace fsi
