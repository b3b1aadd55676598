#include "study/AggregateRanges.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "study/Aggregate.h"
#include "study/FirstFailure.h"
#include "study/StationField.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

// How the aggregate crossing is found: every field is monotonic between two
// neighbouring knots of its own (StationField::KnotsKm), and the distance
// |x - p_k| is monotonic on either side of p_k and constant within 1 km of
// it. So the points where any part turns are the wanted field's knots, each
// interferer's knots at its own offset on both sides (p_k ± y) and p_k,
// p_k ± 1. Between two such points every part is monotonic: the margin
// W - I falls throughout when W falls and every interferer's term rises;
// otherwise it is bounded below by the smaller W at the ends less the power
// sum of each term's larger end value, and only an interval where that bound
// does not hold is searched for a dip (FirstFailure).

namespace fsi {
namespace {

constexpr double kSpanStartKm = kNearestSearchedKm;
constexpr double kSpanEndKm = 1000;
constexpr double kShortestDistanceKm = 2;
constexpr const char* kNoValue = "\xE2\x80\x94";  // an em dash
constexpr double kBoundSlackDb = 1e-9;

std::vector<double> AggregateGrid(const StationField& wanted, const Aggregate& aggregate, double lo, double hi)
{
    std::vector<double> grid{lo, hi};
    const auto add = [&](double x) {
        if (x > lo && x < hi) grid.push_back(x);
    };
    for (const double y : wanted.KnotsKm()) add(y);
    for (const Aggregate::Source& s : aggregate.Sources()) {
        const double p = s.site.positionKm;
        for (const double y : s.towardsHigher.KnotsKm()) add(p + y);
        for (const double y : s.towardsLower.KnotsKm()) add(p - y);
        for (const double x : {p - 1, p, p + 1}) add(x);
    }
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    return grid;
}

// The values of the margins' parts at one point.
struct Sample {
    double x = 0;
    double w = 0;
    std::array<StationField::Pair, kLastInterferer> terms{};
    Aggregate::Level level{};
};

Sample SampleAt(const StationField& wanted, const Aggregate& aggregate, double x)
{
    Sample s;
    s.x = x;
    s.w = wanted.Steady(x);
    const std::size_t n = aggregate.Sources().size();
    for (std::size_t k = 0; k < n; ++k) s.terms[k] = aggregate.Term(k, x);
    s.level = Aggregate::Summed(s.terms.data(), n, 0);
    return s;
}

// Whether the margin of one time (`tropo` or steady) may fall below zero
// inside (a, b) with both ends holding: not when it falls throughout, nor
// when its lower bound there holds.
bool MayDip(const Sample& a, const Sample& b, std::size_t n, bool tropo)
{
    const auto of = [tropo](const StationField::Pair& t) { return tropo ? t.tropo : t.steady; };
    bool termsRise = true;
    std::array<StationField::Pair, kLastInterferer> highest{};
    for (std::size_t k = 0; k < n; ++k) {
        termsRise = termsRise && of(b.terms[k]) >= of(a.terms[k]);
        highest[k] = {std::max(a.terms[k].steady, b.terms[k].steady), std::max(a.terms[k].tropo, b.terms[k].tropo)};
    }
    if (b.w <= a.w && termsRise) return false;
    const Aggregate::Level bound = Aggregate::Summed(highest.data(), n, 0);
    return !(std::min(a.w, b.w) - (tropo ? bound.tropo : bound.steady) > kBoundSlackDb);
}

RangeValue ValueOf(const FirstFailure& search, double endKm)
{
    switch (search.State()) {
        case FirstFailure::Outcome::FailsAtStart: return {"<1.0", std::nullopt};
        case FirstFailure::Outcome::FailsAt: return {FormatFixed(search.Km(), 1, 1), search.Km()};
        default: {
            std::string text = ">";
            text += FormatFixed(endKm, 1, 1);
            return {std::move(text), std::nullopt};
        }
    }
}

void AggregateInterference(const StationField& wanted, const Aggregate& aggregate, double distanceKm, StudyRanges& out)
{
    if (!(distanceKm >= kShortestDistanceKm)) {
        out[kRangeInterferenceSteady] = out[kRangeInterferenceTropo] = {kNoValue, std::nullopt};
        return;
    }
    const double end = std::min(distanceKm - 1, kSpanEndKm);
    const auto marginSteady = [&](double x) { return wanted.Steady(x) - aggregate.At(x).steady; };
    const auto marginTropo = [&](double x) { return wanted.Steady(x) - aggregate.At(x).tropo; };
    const std::vector<double> grid = AggregateGrid(wanted, aggregate, kSpanStartKm, end);
    const std::size_t n = aggregate.Sources().size();
    FirstFailure steady, tropo;
    Sample last;
    for (std::size_t i = 0; i < grid.size() && !(steady.Done() && tropo.Done()); ++i) {
        const Sample s = SampleAt(wanted, aggregate, grid[i]);
        const bool first = i == 0;
        steady.Sample(marginSteady, s.x, s.w - s.level.steady, !first && MayDip(last, s, n, false));
        tropo.Sample(marginTropo, s.x, s.w - s.level.tropo, !first && MayDip(last, s, n, true));
        last = s;
    }
    steady.End();
    tropo.End();
    out[kRangeInterferenceSteady] = ValueOf(steady, end);
    out[kRangeInterferenceTropo] = ValueOf(tropo, end);
}

// a (+) b (-) c in powers, of levels in dB: none when nothing is left.
std::optional<double> PowerSumLeftDb(double aDb, double bDb, double takenDb)
{
    const double top = std::max({aDb, bDb, takenDb});
    const auto power = [top](double db) { return std::pow(10.0, (db - top) / 10); };
    // The difference first: b and c may be nearly equal and far above a.
    const double left = (power(bDb) - power(takenDb)) + power(aDb);
    if (!(left > 0)) return std::nullopt;
    return top + 10 * std::log10(left);
}

// What is left of `totalDb` for one more source when `takenDb` is taken;
// nothing when `takenDb` already reaches it.
std::optional<double> LeftDb(double totalDb, double takenDb)
{
    return PowerSumLeftDb(-std::numeric_limits<double>::infinity(), totalDb, takenDb);
}

// "−6.3": a minus sign, not a hyphen, before a negative margin.
std::string MarginText(double db)
{
    std::string text = FormatFixed(db, 1, 1);
    if (!text.empty() && text[0] == '-') text.replace(0, 1, "\xE2\x88\x92");
    return text;
}

}  // namespace

std::string VerdictText(const StationField& wanted, const Aggregate& aggregate, std::optional<double> radiusKm)
{
    if (!radiusKm || !(*radiusKm >= kSpanStartKm)) return kNoValue;
    const int last = static_cast<int>(std::floor(std::min(*radiusKm, kSpanEndKm)));
    double worst = 0;
    int worstKm = 0;
    std::size_t dominant = 0;
    for (int x = 1; x <= last; ++x) {
        const Aggregate::Level i = aggregate.At(x);
        const double margin = wanted.SteadyAndTropo(x).steady - i.tropo;
        if (worstKm == 0 || margin < worst) {
            worst = margin;
            worstKm = x;
            dominant = i.dominant;
        }
    }
    const bool holds = worst >= 0;
    std::string text = "Protected to " + FormatFixed(*radiusKm, 1, 1) + " km: ";
    text += holds ? "yes \xE2\x80\x94 worst margin " : "no \xE2\x80\x94 margin ";
    text += MarginText(worst) + " dB at " + FormatWhole(worstKm) + " km, " + aggregate.Sources()[dominant].site.name;
    return text;
}

namespace {

std::optional<double> RadiusOf(const StudyParameters& p, const StudyRanges& ranges)
{
    if (TrimBlanks(p.entries.edtServiceRadius).empty()) return ranges[kRangeUsable].km;
    return ParseEntryDecimal(p.entries.edtServiceRadius, "edtServiceRadius");
}

}  // namespace

std::string StudyVerdict(const StudyParameters& p, const StationField& wanted, const StudyRanges& ranges)
{
    return VerdictText(wanted, Aggregate(p), RadiusOf(p, ranges));
}

AggregateRanges ComputeAggregateRanges(const StudyParameters& p, const StationField& wanted, const Aggregate& aggregate)
{
    const Aggregate::Source& classic = aggregate.Sources().front();
    // The noise-limited values, and the entries read and checked as always.
    AggregateRanges result{ComputeRanges(p, wanted, classic.towardsLower), {}};
    StudyRanges& out = result.ranges;
    const double distanceKm = classic.site.positionKm;
    AggregateInterference(wanted, aggregate, distanceKm, out);
    out[kRangeUsable] = UsableRange(out[kRangeNoiseEmin], out[kRangeInterferenceTropo], distanceKm);

    const std::optional<double> radiusKm = RadiusOf(p, out);
    std::optional<double> steadyLeft, tropoLeft;
    if (radiusKm && *radiusKm > 0) {
        const Aggregate::Level others = aggregate.OthersAt(*radiusKm);
        // At a usable range set by the tropo crossing, the wanted field is
        // all the tropo interference there: the others leave exactly what
        // interferer 1 brings, and their steady level that and what their
        // tropo level exceeds it by, taken as such rather than as the
        // difference of two nearly equal levels, which keeps only the
        // rounding of the crossing.
        const RangeValue& crossing = out[kRangeInterferenceTropo];
        const bool atCrossing =
            TrimBlanks(p.entries.edtServiceRadius).empty() && crossing.km && *crossing.km == *radiusKm;
        if (atCrossing) {
            const double term = aggregate.Term(0, *radiusKm).tropo;
            tropoLeft = term;
            steadyLeft = PowerSumLeftDb(term, others.tropo, others.steady);
        } else {
            const double w = wanted.Steady(*radiusKm);
            steadyLeft = LeftDb(w, others.steady);
            tropoLeft = LeftDb(w, others.tropo);
        }
    }
    SeparationsAtLevels(classic.towardsLower, radiusKm, steadyLeft, tropoLeft, classic.site.prDb, RangeSearch::Auto,
                        out);
    result.verdict = VerdictText(wanted, aggregate, radiusKm);
    return result;
}

AggregateRanges ComputeAggregateRanges(const StudyParameters& p)
{
    const StationField wanted = ForEntry("edtHantWanted", [&] { return WantedField(p); });
    const Aggregate aggregate(p);
    return ComputeAggregateRanges(p, wanted, aggregate);
}

}  // namespace fsi
