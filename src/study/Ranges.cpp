#include "study/Ranges.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <cmath>
#include <vector>

// How the crossings are found without a fine scan. Each station's field is,
// between two neighbouring knots of its profile (StationField::KnotsKm), of
// the form a + b log10(d + c): it only rises or only falls there. So:
// - a single field against a fixed level (E min, E comfort, W50(R)) crosses
//   it at most once between two knots: the knots are sampled and the one
//   interval where the condition changes is bisected;
// - the wanted field against the interferer's, W(x) - I(D - x), is sampled at
//   the knots of both (the interferer's mirrored to D - y). Between two such
//   points the derivative's sign is that of a linear function of x, so the
//   difference has at most one turn. A turn can hide a failure between two
//   samples that both hold only when it is a minimum, which needs the
//   interferer's field to rise with its distance there (extrapolated
//   frequencies do that in places); such intervals are searched for their
//   minimum before they are passed.
// Every crossing is bisected on the model to kToleranceKm, well inside the
// 0.05 km the values promise.

namespace fsi {
namespace {

constexpr double kSpanStartKm = 1;
constexpr double kSpanEndKm = 1000;
constexpr double kToleranceKm = 0.01;
constexpr double kShortestDistanceKm = 2;  // the interference span 1 .. D - 1 km needs D >= 2 km
constexpr const char* kNoValue = "\xE2\x80\x94";  // an em dash

RangeValue Plain(double km) { return {FormatFixed(km, 1, 1), km}; }
RangeValue BelowStart() { return {"<1.0", std::nullopt}; }
RangeValue BeyondEnd(double endKm) { return {">" + FormatFixed(endKm, 1, 1), std::nullopt}; }
RangeValue NoValue() { return {kNoValue, std::nullopt}; }

bool IsBelowStart(const RangeValue& v) { return v.text == "<1.0"; }

double InterferenceSpanEnd(double distanceKm) { return std::min(distanceKm - 1, kSpanEndKm); }

// The distance where `margin` (>= 0 where the condition holds) changes sign
// between `holds` and `fails`, one of them on either side of it.
template <class Margin>
double Bisect(const Margin& margin, double holds, double fails)
{
    while (std::abs(fails - holds) > kToleranceKm) {
        const double mid = 0.5 * (holds + fails);
        (margin(mid) >= 0 ? holds : fails) = mid;
    }
    return 0.5 * (holds + fails);
}

// A point of [a, b] where `margin` is negative, if any, for a margin with at
// most one turn there and >= 0 at both ends: a golden-section search for the
// minimum that stops at the first negative value it meets.
template <class Margin>
std::optional<double> FindDip(const Margin& margin, double a, double b)
{
    constexpr double kInverseGolden = 0.6180339887498949;
    double c = b - kInverseGolden * (b - a);
    double d = a + kInverseGolden * (b - a);
    double mc = margin(c);
    double md = margin(d);
    for (;;) {
        if (mc < 0) return c;
        if (md < 0) return d;
        if (b - a <= kToleranceKm) return std::nullopt;
        if (mc < md) {
            b = d;
            d = c;
            md = mc;
            c = b - kInverseGolden * (b - a);
            mc = margin(c);
        } else {
            a = c;
            c = d;
            mc = md;
            d = a + kInverseGolden * (b - a);
            md = margin(d);
        }
    }
}

// The knots of `knots` strictly inside (lo, hi), with lo and hi around them.
std::vector<double> Grid(const std::vector<double>& knots, double lo, double hi)
{
    std::vector<double> grid{lo};
    for (double k : knots)
        if (k > lo && k < hi) grid.push_back(k);
    if (hi > lo) grid.push_back(hi);
    return grid;
}

// The search for the first x of the span where a condition fails, fed one
// sample after the other in increasing x.
class FirstFailure {
public:
    bool Done() const { return result_.has_value(); }
    const RangeValue& Result() const { return *result_; }

    // `margin` at `x` is `m`; `mayDip` tells whether, since the last sample,
    // the margin may have a minimum between the two samples.
    template <class Margin>
    void Sample(const Margin& margin, double x, double m, bool mayDip)
    {
        if (Done()) return;
        if (!last_) {
            if (m < 0) result_ = BelowStart();
        } else if (m < 0) {
            result_ = Plain(Bisect(margin, *last_, x));
        } else if (mayDip && x > *last_) {
            if (const auto dip = FindDip(margin, *last_, x)) result_ = Plain(Bisect(margin, *last_, *dip));
        }
        last_ = x;
    }

    void End(double spanEndKm)
    {
        if (!Done()) result_ = BeyondEnd(spanEndKm);
    }

private:
    std::optional<double> last_;
    std::optional<RangeValue> result_;
};

// Ranges 1 and 2: the wanted field at 50 % against two fixed levels.
void NoiseLimited(const StationField& wanted, double eMin, double eComfort, StudyRanges& out)
{
    FirstFailure belowMin, belowComfort;
    const auto marginMin = [&](double x) { return wanted.Steady(x) - eMin; };
    const auto marginComfort = [&](double x) { return wanted.Steady(x) - eComfort; };
    for (double x : Grid(wanted.KnotsKm(), kSpanStartKm, kSpanEndKm)) {
        const double w = wanted.Steady(x);
        belowMin.Sample(marginMin, x, w - eMin, false);
        belowComfort.Sample(marginComfort, x, w - eComfort, false);
        if (belowMin.Done() && belowComfort.Done()) break;
    }
    belowMin.End(kSpanEndKm);
    belowComfort.End(kSpanEndKm);
    out[kRangeNoiseEmin] = belowMin.Result();
    out[kRangeNoiseEcomfort] = belowComfort.Result();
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

// Ranges 3 and 4: W50(x) against I(D - x) + PR, for I at 50 % and at the
// tropo percentage.
void InterferenceLimited(const StationField& wanted, const StationField& interferer, double distanceKm,
                         double prDb, StudyRanges& out)
{
    if (!(distanceKm >= kShortestDistanceKm)) {
        out[kRangeInterferenceSteady] = out[kRangeInterferenceTropo] = NoValue();
        return;
    }
    const double end = InterferenceSpanEnd(distanceKm);
    const auto marginSteady = [&](double x) { return wanted.Steady(x) - (interferer.Steady(distanceKm - x) + prDb); };
    const auto marginTropo = [&](double x) { return wanted.Steady(x) - (interferer.Tropo(distanceKm - x) + prDb); };

    FirstFailure steady, tropo;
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
    steady.End(end);
    tropo.End(end);
    out[kRangeInterferenceSteady] = steady.Result();
    out[kRangeInterferenceTropo] = tropo.Result();
}

// Range 5: the smaller of E min and tropo interference, a ">S" counting as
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

// Ranges 6 and 7: R + y0, y0 the smallest y from which on I(y') + PR stays
// at or below W50(R) up to 1000 km. Searched from 1000 km down: the first
// failure met there ends the search.
void Separation(const StationField& wanted, const StationField& interferer, std::optional<double> radiusKm,
                double prDb, StudyRanges& out)
{
    if (!radiusKm || !(*radiusKm > 0)) {
        out[kRangeSeparationSteady] = out[kRangeSeparationTropo] = NoValue();
        return;
    }
    const double r = *radiusKm;
    const double level = wanted.Steady(r);
    const auto marginSteady = [&](double y) { return level - (interferer.Steady(y) + prDb); };
    const auto marginTropo = [&](double y) { return level - (interferer.Tropo(y) + prDb); };

    const std::vector<double> grid = Grid(interferer.KnotsKm(), kSpanStartKm, kSpanEndKm);
    std::optional<RangeValue> steady, tropo;
    const auto sample = [&](auto& result, const auto& margin, double m, std::size_t i) {
        if (result || m >= 0) return;
        if (i + 1 == grid.size())
            result = BeyondEnd(r + kSpanEndKm);
        else
            result = Plain(r + Bisect(margin, grid[i + 1], grid[i]));
    };
    for (std::size_t i = grid.size(); i-- > 0 && !(steady && tropo);) {
        const double y = grid[i];
        sample(steady, marginSteady, marginSteady(y), i);
        sample(tropo, marginTropo, marginTropo(y), i);
    }
    out[kRangeSeparationSteady] = steady.value_or(Plain(r + kSpanStartKm));
    out[kRangeSeparationTropo] = tropo.value_or(Plain(r + kSpanStartKm));
}

}  // namespace

StudyRanges ComputeRanges(const StudyParameters& p, const StationField& wanted, const StationField& interferer)
{
    const StudyEntries& e = p.entries;
    const double distanceKm = ParseEntryDecimal(e.edtDistance, "edtDistance");
    const double eMin = ParseEntryDecimal(e.edtEminimum, "edtEminimum");
    const double eComfort = ParseEntryDecimal(e.edtEmedian, "edtEmedian");
    std::optional<double> radiusKm;
    const bool radiusGiven = !TrimBlanks(e.edtServiceRadius).empty();
    if (radiusGiven) radiusKm = ParseEntryDecimal(e.edtServiceRadius, "edtServiceRadius");

    StudyRanges out;
    NoiseLimited(wanted, eMin, eComfort, out);
    InterferenceLimited(wanted, interferer, distanceKm, p.ProtectionRatioDb, out);
    out[kRangeUsable] = Usable(out[kRangeNoiseEmin], out[kRangeInterferenceTropo], distanceKm);
    if (!radiusGiven) radiusKm = out[kRangeUsable].km;
    Separation(wanted, interferer, radiusKm, p.ProtectionRatioDb, out);
    return out;
}

StudyRanges ComputeRanges(const StudyParameters& p)
{
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const StationField interferer = ForEntry("edtHantInterferer", [&] { return InterfererField(p); });
    return ComputeRanges(p, wanted, interferer);
}

}  // namespace fsi
