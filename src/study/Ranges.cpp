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
// - Fields that never rise with distance (the land curves, as far as the
//   tabulation goes): every margin below is then monotonic over its span,
//   so its first failure is found by bisecting the whole span.
// - Any other field: each station's field is, between two neighbouring
//   knots of its profile (StationField::KnotsKm), of the form
//   a + b log10(d + c), so it only rises or only falls there.
//   - A single field against a fixed level (E min, E comfort, W50(R))
//     crosses it at most once between two knots: the knots are sampled and
//     the one interval where the condition changes is bisected.
//   - The wanted field against the interferer's, W(x) - I(D - x), is sampled
//     at the knots of both (the interferer's mirrored to D - y). Between two
//     such points the derivative's sign is that of a linear function of x,
//     so the difference has at most one turn. A turn can hide a failure
//     between two samples that both hold only when it is a minimum, which
//     needs the interferer's field to rise with its distance there; such
//     intervals are searched for their minimum before they are passed.
// Every crossing is bisected on the model to kCrossingToleranceKm, well
// inside the 0.05 km the values promise.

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
    std::vector<double> grid{lo};
    for (double k : knots)
        if (k > lo && k < hi) grid.push_back(k);
    if (hi > lo) grid.push_back(hi);
    return grid;
}

// The noise-limited ranges: the wanted field at 50 % against two fixed levels.
void NoiseLimited(const StationField& wanted, double eMin, double eComfort, RangeSearch how, StudyRanges& out)
{
    FirstFailure belowMin, belowComfort;
    const auto marginMin = [&](double x) { return wanted.Steady(x) - eMin; };
    const auto marginComfort = [&](double x) { return wanted.Steady(x) - eComfort; };
    if (how == RangeSearch::Auto && wanted.FallsWithDistance()) {
        belowMin.SearchNonRising(marginMin, kSpanStartKm, kSpanEndKm);
        belowComfort.SearchNonRising(marginComfort, kSpanStartKm, kSpanEndKm);
    } else {
        for (double x : Grid(wanted.KnotsKm(), kSpanStartKm, kSpanEndKm)) {
            const double w = wanted.Steady(x);
            belowMin.Sample(marginMin, x, w - eMin, false);
            belowComfort.Sample(marginComfort, x, w - eComfort, false);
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
    std::vector<double> fromWanted = Grid(wanted.KnotsKm(), lo, hi);
    std::vector<double> mirrored;
    for (double y : interferer.KnotsKm()) {
        const double x = distanceKm - y;
        if (x > lo && x < hi) mirrored.push_back(x);
    }
    std::reverse(mirrored.begin(), mirrored.end());
    std::vector<double> grid;
    grid.reserve(fromWanted.size() + mirrored.size());
    std::merge(fromWanted.begin(), fromWanted.end(), mirrored.begin(), mirrored.end(), std::back_inserter(grid));
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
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

    FirstFailure steady, tropo;
    if (how == RangeSearch::Auto && wanted.FallsWithDistance() && interferer.FallsWithDistance()) {
        // The wanted field falls and the interference rises towards the
        // interferer: the margin never rises.
        steady.SearchNonRising(marginSteady, kSpanStartKm, end);
        tropo.SearchNonRising(marginTropo, kSpanStartKm, end);
    } else {
        double lastW = 0, lastSteady = 0, lastTropo = 0;
        bool first = true;
        for (double x : InterferenceGrid(wanted, interferer, distanceKm, kSpanStartKm, end)) {
            const double w = wanted.Steady(x);
            const double is = interferer.Steady(distanceKm - x);
            const double it = interferer.Tropo(distanceKm - x);
            // The margin falls steadily when the wanted field falls and the
            // interference rises towards the interferer; otherwise it may turn.
            const bool wantedFalls = first || w <= lastW;
            steady.Sample(marginSteady, x, w - (is + prDb), !(wantedFalls && (first || is >= lastSteady)));
            tropo.Sample(marginTropo, x, w - (it + prDb), !(wantedFalls && (first || it >= lastTropo)));
            if (steady.Done() && tropo.Done()) break;
            lastW = w;
            lastSteady = is;
            lastTropo = it;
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

    FirstFailure steady, tropo;
    if (how == RangeSearch::Auto && interferer.FallsWithDistance()) {
        steady.SearchNonRising(marginSteady, -kSpanEndKm, -kSpanStartKm);
        tropo.SearchNonRising(marginTropo, -kSpanEndKm, -kSpanStartKm);
    } else {
        const std::vector<double> grid = Grid(interferer.KnotsKm(), kSpanStartKm, kSpanEndKm);
        for (auto y = grid.rbegin(); y != grid.rend() && !(steady.Done() && tropo.Done()); ++y) {
            // One field against a fixed level: no turn between two knots.
            steady.Sample(marginSteady, -*y, marginSteady(-*y), false);
            tropo.Sample(marginTropo, -*y, marginTropo(-*y), false);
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
