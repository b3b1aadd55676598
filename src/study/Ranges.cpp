#include "study/Ranges.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/FirstFailure.h"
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
//   or only falls there.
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
namespace {

constexpr double kSpanStartKm = 1;
constexpr double kSpanEndKm = 1000;
constexpr double kShortestDistanceKm = 2;         // the interference span 1 .. D - 1 km needs D >= 2 km
constexpr const char* kNoValue = "\xE2\x80\x94";  // an em dash

RangeValue Plain(double km) { return {FormatFixed(km, 1, 1), km}; }
RangeValue BelowStart() { return {"<1.0", std::nullopt}; }
RangeValue BeyondEnd(double endKm)
{
    std::string text = ">";  // appended, not ">" + ...: GCC 12 warns wrongly on that at -O3
    text += FormatFixed(endKm, 1, 1);
    return {std::move(text), std::nullopt};
}
RangeValue NoValue() { return {kNoValue, std::nullopt}; }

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

// The knots of `knots` strictly inside (lo, hi), with lo and hi around them.
std::vector<double> Grid(const std::vector<double>& knots, double lo, double hi)
{
    std::vector<double> grid;
    grid.reserve(knots.size() + 2);
    grid.push_back(lo);
    for (auto k = std::upper_bound(knots.begin(), knots.end(), lo); k != knots.end() && *k < hi; ++k)
        grid.push_back(*k);
    if (hi > lo) grid.push_back(hi);
    return grid;
}

// The crossing of a margin of one station's field between two points of
// its grid, solved on the scale on which the field is a straight line there.
template <class Margin>
auto CrossingOf(const Margin& margin, const StationField& field)
{
    return [&](double holds, double mHolds, double fails, double mFails) {
        const double shift = field.ShiftKm(std::min(holds, fails), std::max(holds, fails));
        return SolveCrossing(margin, holds, mHolds, fails, mFails, shift);
    };
}

// The noise-limited ranges: the wanted field at 50 % against two fixed levels.
void NoiseLimited(const StationField& wanted, double eMin, double eComfort, RangeSearch how, StudyRanges& out)
{
    FirstFailure belowMin, belowComfort;
    const auto marginMin = [&](double x) { return wanted.Steady(x) - eMin; };
    const auto marginComfort = [&](double x) { return wanted.Steady(x) - eComfort; };
    const auto crossingMin = CrossingOf(marginMin, wanted);
    const auto crossingComfort = CrossingOf(marginComfort, wanted);
    const std::vector<double> grid = Grid(wanted.KnotsKm(), kSpanStartKm, kSpanEndKm);
    if (how == RangeSearch::Auto && wanted.FallsWithDistance()) {
        belowMin.SearchNonRising(marginMin, grid, crossingMin);
        belowComfort.SearchNonRising(marginComfort, grid, crossingComfort);
    } else {
        for (double x : grid) {
            const double w = wanted.Steady(x);
            belowMin.Sample(marginMin, x, w - eMin, false, crossingMin);
            belowComfort.Sample(marginComfort, x, w - eComfort, false, crossingComfort);
            if (belowMin.Done() && belowComfort.Done()) break;
        }
    }
    belowMin.End();
    belowComfort.End();
    out[kRangeNoiseEmin] = ValueOf(belowMin, kSpanEndKm);
    out[kRangeNoiseEcomfort] = ValueOf(belowComfort, kSpanEndKm);
}

// The points of [lo, hi] where either field turns: the wanted field's knots
// and the interferer's mirrored to x = D - y, merged in increasing order.
std::vector<double> InterferenceGrid(const StationField& wanted, const StationField& interferer, double distanceKm,
                                     double lo, double hi)
{
    const std::vector<double>& ofWanted = wanted.KnotsKm();
    const std::vector<double>& ofInterferer = interferer.KnotsKm();
    std::vector<double> grid;
    grid.reserve(ofWanted.size() + ofInterferer.size() + 2);
    grid.push_back(lo);
    // Both in increasing x: the wanted knots forwards, the interferer's
    // backwards (x = D - y falls as y rises).
    auto w = std::upper_bound(ofWanted.begin(), ofWanted.end(), lo);
    auto i = std::lower_bound(ofInterferer.begin(), ofInterferer.end(), distanceKm - lo);  // first y >= D - lo
    const auto nextMirrored = [&]() -> double {
        while (i != ofInterferer.begin()) {
            const double x = distanceKm - *(i - 1);
            if (x > lo) return x;
            --i;
        }
        return hi;
    };
    for (;;) {
        const double fromWanted = w != ofWanted.end() && *w < hi ? *w : hi;
        const double fromInterferer = std::min(nextMirrored(), hi);
        const double x = std::min(fromWanted, fromInterferer);
        if (!(x < hi)) break;
        if (x > grid.back()) grid.push_back(x);
        if (fromWanted == x) ++w;
        if (fromInterferer == x) --i;
    }
    if (hi > lo) grid.push_back(hi);
    return grid;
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
    const auto marginSteady = [&](double x) { return wanted.Steady(x) - (interferer.Steady(distanceKm - x) + prDb); };
    const auto marginTropo = [&](double x) { return wanted.Steady(x) - (interferer.Tropo(distanceKm - x) + prDb); };
    // Solved on the wanted field's scale.
    const auto crossingSteady = CrossingOf(marginSteady, wanted);
    const auto crossingTropo = CrossingOf(marginTropo, wanted);
    const std::vector<double> grid = InterferenceGrid(wanted, interferer, distanceKm, kSpanStartKm, end);

    FirstFailure steady, tropo;
    if (how == RangeSearch::Auto && wanted.FallsWithDistance() && interferer.FallsWithDistance()) {
        // The wanted field falls and the interference rises towards the
        // interferer: the margin never rises.
        steady.SearchNonRising(marginSteady, grid, crossingSteady);
        tropo.SearchNonRising(marginTropo, grid, crossingTropo);
    } else {
        double lastW = 0, lastSteady = 0, lastTropo = 0;
        bool first = true;
        for (double x : grid) {
            const double w = wanted.Steady(x);
            const StationField::Pair i = interferer.SteadyAndTropo(distanceKm - x);
            // The margin falls steadily when the wanted field falls and the
            // interference rises towards the interferer; otherwise it may turn.
            const bool wantedFalls = first || w <= lastW;
            steady.Sample(marginSteady, x, w - (i.steady + prDb), !(wantedFalls && (first || i.steady >= lastSteady)),
                          crossingSteady);
            tropo.Sample(marginTropo, x, w - (i.tropo + prDb), !(wantedFalls && (first || i.tropo >= lastTropo)),
                         crossingTropo);
            if (steady.Done() && tropo.Done()) break;
            lastW = w;
            lastSteady = i.steady;
            lastTropo = i.tropo;
            first = false;
        }
    }
    steady.End();
    tropo.End();
    out[kRangeInterferenceSteady] = ValueOf(steady, end);
    out[kRangeInterferenceTropo] = ValueOf(tropo, end);
}

// The usable range: the smaller of E min and tropo interference, a ">S" counting as
// "at least S" (a plain value no larger than S is the smaller one).
RangeValue Usable(const RangeValue& noise, const RangeValue& interference, double distanceKm)
{
    if (noise.text == kNoValue || interference.text == kNoValue) return NoValue();
    if (IsBelowStart(noise) || IsBelowStart(interference)) return BelowStart();
    const double a = noise.km.value_or(kSpanEndKm);
    const double b = interference.km.value_or(InterferenceSpanEnd(distanceKm));
    if (a < b || (a == b && noise.km)) return noise;
    return interference;
}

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
    const double r = *radiusKm;
    const double level = wanted.Steady(r);
    const auto marginSteady = [&](double z) { return level - (interferer.Steady(-z) + prDb); };
    const auto marginTropo = [&](double z) { return level - (interferer.Tropo(-z) + prDb); };
    // Solved in y = -z, the interferer's own distance.
    const auto crossing = [&](const auto& margin) {
        return [&](double holds, double mHolds, double fails, double mFails) {
            const auto inY = [&](double y) { return margin(-y); };
            const double shift = interferer.ShiftKm(std::min(-holds, -fails), std::max(-holds, -fails));
            return -SolveCrossing(inY, -holds, mHolds, -fails, mFails, shift);
        };
    };
    const auto crossingSteady = crossing(marginSteady);
    const auto crossingTropo = crossing(marginTropo);
    // z from -1000 to -1 km: the interferer's knots from the far end.
    std::vector<double> grid = Grid(interferer.KnotsKm(), kSpanStartKm, kSpanEndKm);
    std::reverse(grid.begin(), grid.end());
    for (double& y : grid) y = -y;

    FirstFailure steady, tropo;
    if (how == RangeSearch::Auto && interferer.FallsWithDistance()) {
        steady.SearchNonRising(marginSteady, grid, crossingSteady);
        tropo.SearchNonRising(marginTropo, grid, crossingTropo);
    } else {
        for (auto z = grid.begin(); z != grid.end() && !(steady.Done() && tropo.Done()); ++z) {
            // One field against a fixed level: no turn between two knots.
            const StationField::Pair i = interferer.SteadyAndTropo(-*z);
            steady.Sample(marginSteady, *z, level - (i.steady + prDb), false, crossingSteady);
            tropo.Sample(marginTropo, *z, level - (i.tropo + prDb), false, crossingTropo);
        }
    }
    steady.End();
    tropo.End();
    const auto value = [&](const FirstFailure& search) {
        switch (search.State()) {
            case FirstFailure::Outcome::FailsAtStart: return BeyondEnd(r + kSpanEndKm);
            case FirstFailure::Outcome::FailsAt: return Plain(r - search.Km());
            default: return Plain(r + kSpanStartKm);
        }
    };
    out[kRangeSeparationSteady] = value(steady);
    out[kRangeSeparationTropo] = value(tropo);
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
    out[kRangeUsable] = Usable(out[kRangeNoiseEmin], out[kRangeInterferenceTropo], distanceKm);
    if (!radiusGiven) radiusKm = out[kRangeUsable].km;
    Separation(wanted, interferer, radiusKm, p.ProtectionRatioDb, how, out);
    return out;
}

StudyRanges ComputeRanges(const StudyParameters& p)
{
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const StationField interferer = ForEntry("edtHantInterferer", [&] { return InterfererField(p); });
    return ComputeRanges(p, wanted, interferer, RangeSearch::Auto);
}

}  // namespace fsi
