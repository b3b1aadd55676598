// The P.1546-1 curves read at any frequency, height and distance: the
// profile of one station (values, knots, the maximum) and the single
// evaluation. They are one file, longer than most, because both must read
// the same brackets and weights with the same arithmetic, bit for bit, and
// the evaluation needs those helpers inlined for its speed.

#include "model/Itu1546.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>

namespace fsi::itu1546 {
namespace {

constexpr int kNominalHeightCount = 8;  // the "0" curves are never interpolated
constexpr std::array<double, kNominalHeightCount> kNominalHeightsM = {10, 20, 37.5, 75, 150, 300, 600, 1200};
constexpr int kMaxCode = 8;  // height code of the maximum field strength
constexpr int kLast = kDistanceCount - 1;
constexpr double kMaxDistanceKm = 1000;
constexpr double kLargest = std::numeric_limits<double>::max();

// The logarithms the interpolation needs depend only on the tables: worked
// out once, when the program starts.
// Weights are (ln x - ln x_lo) / (ln x_hi - ln x_lo), the divisor taken
// as its inverse. The top of each scale has no step above it: its inverse is
// 0, so that a value there weighs its neighbour above (itself) by 0.
struct LogTables {
    std::array<double, kDistanceCount> lnKm{};
    std::array<double, kDistanceCount> perLnStep{};
    std::array<double, kNominalHeightCount> lnHeight{};
    std::array<double, kNominalHeightCount> perLnHeightStep{};
    std::array<double, 3> lnBand{std::log(100.0), std::log(600.0), std::log(2000.0)};
    std::array<double, 3> perLnBandStep{1 / (lnBand[1] - lnBand[0]), 1 / (lnBand[2] - lnBand[1]), 0};

    LogTables()
    {
        for (int k = 0; k < kDistanceCount; ++k) lnKm[k] = std::log(kTabulatedKm[k]);
        for (int k = 0; k < kLast; ++k) perLnStep[k] = 1 / (lnKm[k + 1] - lnKm[k]);
        for (int j = 0; j < kNominalHeightCount; ++j) lnHeight[j] = std::log(kNominalHeightsM[j]);
        for (int j = 0; j + 1 < kNominalHeightCount; ++j) perLnHeightStep[j] = 1 / (lnHeight[j + 1] - lnHeight[j]);
    }
};

const LogTables kLogs;

// A linear step between two positions; `weight` 0 reads the first alone
// (a + (b - a) * 0 is a exactly).
struct Step {
    int lo = 0;
    int hi = 0;
    double weight = 0;
};

// A weight is 0 exactly at the lower nominal value (ln x - ln x_lo is), so
// a nominal height or frequency reads its own curves alone; only the top of
// each scale needs its own case.
// Each from the value and its logarithm.
inline Step HeightStep(double h, double lnH)  // 10 <= h <= 1200
{
    int j = 0;
    while (j + 1 < kNominalHeightCount && h >= kNominalHeightsM[j + 1]) ++j;
    if (j + 1 == kNominalHeightCount) return {j, j, 0};
    return {j, j + 1, (lnH - kLogs.lnHeight[j]) * kLogs.perLnHeightStep[j]};
}

inline Step FrequencyStep(double f, double lnF)  // positions are band indexes
{
    if (f == 2000) return {2, 2, 0};
    const int lo = f < 600 ? 0 : 1;
    return {lo, lo + 1, (lnF - kLogs.lnBand[lo]) * kLogs.perLnBandStep[lo]};
}

int CurveIndex(int band, int group, int heightCode) { return 72 * band + 9 * group + heightCode; }
const double* Curve(int band, int group, int heightCode) { return kCurveData[CurveIndex(band, group, heightCode)]; }

// The four curves around a frequency and height, and how they are weighed:
// height first, then frequency, at one tabulated distance.
struct Corners {
    const double* lowBandLowHeight;
    const double* lowBandHighHeight;
    const double* highBandLowHeight;
    const double* highBandHighHeight;
    double heightWeight;
    double frequencyWeight;

    double At(int k) const
    {
        const double eLow = lowBandLowHeight[k] + (lowBandHighHeight[k] - lowBandLowHeight[k]) * heightWeight;
        const double eHigh = highBandLowHeight[k] + (highBandHighHeight[k] - highBandLowHeight[k]) * heightWeight;
        return eLow + (eHigh - eLow) * frequencyWeight;
    }
};

Corners CornersOf(int group, const Step& frequency, const Step& height)
{
    return {Curve(frequency.lo, group, height.lo),
            Curve(frequency.lo, group, height.hi),
            Curve(frequency.hi, group, height.lo),
            Curve(frequency.hi, group, height.hi),
            height.weight,
            frequency.weight};
}

// What the four curves of a blend all do (see CurveNeverRises); nothing is known
// of an extrapolation.
struct BlendFacts {
    bool neverRises = false;
    bool belowMax = false;
};

BlendFacts FactsOf(int group, const Step& frequency, const Step& height)
{
    if (!(frequency.weight >= 0 && frequency.weight <= 1)) return {};
    BlendFacts blend{true, true};
    for (int band : {frequency.lo, frequency.hi})
        for (int code : {height.lo, height.hi}) {
            const int n = CurveIndex(band, group, code);
            blend.neverRises = blend.neverRises && CurveNeverRises(n);
            blend.belowMax = blend.belowMax && CurveStaysBelowMaximum(n);
        }
    return blend;
}

// The maximum does not depend on the frequency: every band carries the same.
const double* MaxCurve(int group) { return Curve(0, group, kMaxCode); }

double Capped(double e, double max) { return e > max ? max : e; }  // NaN stays NaN

double MaxClearanceDistanceKm(double h) { return 4.1 * std::sqrt(h); }

void CheckDistance(double distanceKm)
{
    if (!(distanceKm > 0) || !std::isfinite(distanceKm))
        throw Error("Distance " + FormatGeneral(distanceKm) + " km is outside the model: it must be above 0 km");
}

// The checks of a profile's constructor, in its order; the group index.
int CheckedGroup(std::string_view timeCode, std::string_view pathCode, double frequencyMHz, double heightM)
{
    const int group = GroupIndex(timeCode, pathCode);
    if (!(frequencyMHz > 0) || !std::isfinite(frequencyMHz))
        throw Error("Frequency " + FormatGeneral(frequencyMHz) + " MHz is outside the model: it must be above 0 MHz");
    if (!(heightM >= 0 && heightM <= 1200))
        throw Error("Antenna height " + FormatGeneral(heightM) + " m is outside 0 to 1200 m");
    if (heightM < 10 && pathCode != "L")
        throw Error("Antenna height " + FormatGeneral(heightM) +
                    " m is below 10 m, which the model supports on land paths only");
    return group;
}

// The low-antenna rule on the 10 m curve `e10`, and the bracket of d for the
// maximum. eAtDH10 and eAtDHh are e10 at dH(10) and dH(h).
template <class TenMetres>
double LowAntennaValue(const TenMetres& e10, double d, const detail::DistanceBracket& atD, double dH10, double dHh,
                       double eAtDH10, double eAtDHh)
{
    if (d < dHh) return eAtDH10 + e10(d, atD) - eAtDHh;
    const double shifted = dH10 + d - dHh;
    return e10(shifted, detail::BracketOf(shifted));
}

// The bracket of a distance above 0 km at position k = DistancePosition(d),
// from ln d.
inline detail::DistanceBracket BracketAt(double d, int k, double lnD)
{
    if (k < kLast) return {k, k + 1, (lnD - kLogs.lnKm[k]) * kLogs.perLnStep[k]};
    if (d == kMaxDistanceKm) return {kLast, kLast, 0};
    return {kLast - 1, kLast, (lnD - kLogs.lnKm[kLast - 1]) * kLogs.perLnStep[kLast - 1]};
}

// The position of the largest tabulated distance not above a distance of n
// whole kilometres and a bit (n = 0..1000): the tabulated distances are whole
// kilometres, so it is that of n. Beyond 1000 km (n = 1001) the last
// segment goes on. Looked up rather than found by comparisons the processor
// would have to guess.
constexpr auto kPositionOfKilometres = [] {
    std::array<unsigned char, 1002> position{};
    for (int n = 0; n <= 1000; ++n)
        for (int k = 0; k < kDistanceCount && kTabulatedKm[k] <= n; ++k) position[n] = static_cast<unsigned char>(k);
    position[1001] = kLast - 1;
    return position;
}();

// The weights of the whole kilometres 1..999 (the table's rows), each worked
// out by BracketAt's arithmetic when first asked for: a table asks for all of
// them, many times over, a short run for a few. 0: not yet, or a tabulated
// distance (its weight is 0; a distance between two tabulated ones never
// weighs 0). Threads that race on one store the same value.
std::array<std::atomic<double>, 1000> kilometreWeights;

// BracketAt of n km, 1 <= n < 1000.
inline detail::DistanceBracket WholeKilometre(int n)
{
    const int k = kPositionOfKilometres[n];
    double weight = kilometreWeights[n].load(std::memory_order_relaxed);
    if (weight == 0 && n != kTabulatedKm[k]) {
        weight = BracketAt(n, k, std::log(n)).weight;
        kilometreWeights[n].store(weight, std::memory_order_relaxed);
    }
    return {k, k + 1, weight};
}

// The same (detail::BracketOf), inlined where every evaluation needs it. A
// whole kilometre's weight is looked up; at a tabulated distance the weight
// is 0 (ln d - ln d[k] would be 0 exactly) without a logarithm (the searches
// over the knots ask there most).
inline detail::DistanceBracket Bracket(double d)
{
    const int n = d >= 1 && d < 1000 ? static_cast<int>(d) : 0;
    if (n > 0 && n == d) return WholeKilometre(n);
    const int k = DistancePosition(d);
    if (d == kTabulatedKm[k]) return {k, k < kLast ? k + 1 : k, 0};
    return BracketAt(d, k, std::log(d));
}

}  // namespace

namespace detail {

DistanceBracket BracketOf(double d) { return Bracket(d); }

}  // namespace detail

FieldStrengthProfile::FieldStrengthProfile(std::string_view timeCode, std::string_view pathCode, double frequencyMHz,
                                           double heightM)
{
    const int group = CheckedGroup(timeCode, pathCode, frequencyMHz, heightM);
    lowAntenna_ = heightM < 10;
    const Step frequency = FrequencyStep(frequencyMHz, std::log(frequencyMHz));
    const Step height = lowAntenna_ ? Step{} : HeightStep(heightM, std::log(heightM));
    const Corners corners = CornersOf(group, frequency, height);
    for (int k = 0; k < kDistanceCount; ++k) curve_[k] = corners.At(k);
    max_ = MaxCurve(group);
    const BlendFacts facts = FactsOf(group, frequency, height);
    if (!lowAntenna_) {
        FindCapKnots(facts.belowMax, facts.neverRises);
        return;
    }
    // Between tabulated distances each value is a blend of two tabulated
    // ones, so comparing those is enough. The rule below 10 m keeps a falling
    // 10 m curve falling; the maximum falls everywhere, and the smaller of
    // two falling values falls too.
    falls_ = facts.neverRises || !(detail::RisesBy(curve_.data()) > 0);
    dH10_ = MaxClearanceDistanceKm(10);
    dHh_ = MaxClearanceDistanceKm(heightM);
    eAtDH10_ = TenMetresAt(dH10_);
    if (dHh_ > 0) eAtDHh_ = TenMetresAt(dHh_);  // only needed for d < dH(h)
    FindLowAntennaCapKnots();
}

double FieldStrengthProfile::TenMetresAt(double d) const
{
    const detail::DistanceBracket b = detail::BracketOf(d);
    return b.Apply(curve_[b.lo], curve_[b.hi]);
}

double FieldStrengthProfile::Uncapped(double d, const detail::DistanceBracket& b) const
{
    return lowAntenna_ ? LowAntennaAt(d, b) : b.Apply(curve_[b.lo], curve_[b.hi]);
}

double FieldStrengthProfile::LowAntennaAt(double d, const detail::DistanceBracket& b) const
{
    const auto e10 = [&](double, const detail::DistanceBracket& at) { return at.Apply(curve_[at.lo], curve_[at.hi]); };
    return LowAntennaValue(e10, d, b, dH10_, dHh_, eAtDH10_, eAtDHh_);
}

double FieldStrengthProfile::At(double distanceKm) const { return At(distanceKm, DistanceBracket(distanceKm)); }

detail::DistanceBracket FieldStrengthProfile::DistanceBracket(double distanceKm)
{
    CheckDistance(distanceKm);
    return Bracket(distanceKm);
}

// Where the maximum and the curve cross between two tabulated distances:
// both move linearly in ln d there, so their gap does too. The smaller of
// the two is then one straight piece between neighbouring knots, so it never
// rises when it does not from one knot to the next.
void FieldStrengthProfile::FindCapKnots(bool knownBelowMax, bool knownNeverRises)
{
    // Mostly the curve stays below the maximum throughout.
    if (knownBelowMax || !(detail::PassesBy(curve_.data(), max_) > 0)) {
        falls_ = knownNeverRises || !(detail::RisesBy(curve_.data()) > 0);
        return;
    }
    double gapLo = curve_[0] - max_[0];
    double previous = Capped(curve_[0], max_[0]);
    bool falls = true;
    for (int k = 0; k < kLast; ++k) {
        const double gapHi = curve_[k + 1] - max_[k + 1];
        if ((gapLo < 0 && gapHi > 0) || (gapLo > 0 && gapHi < 0)) {
            const double w = gapLo / (gapLo - gapHi);
            capKnots_.push_back(std::exp(kLogs.lnKm[k] + w * (kLogs.lnKm[k + 1] - kLogs.lnKm[k])));
            const double atKnot = max_[k] + (max_[k + 1] - max_[k]) * w;
            falls = falls && !(atKnot > previous);
            previous = atKnot;
        }
        const double capped = Capped(curve_[k + 1], max_[k + 1]);
        falls = falls && !(capped > previous);
        previous = capped;
        gapLo = gapHi;
    }
    falls_ = falls;
}

// Below 10 m the 10 m curve is read at other distances than the maximum.
// It stays below the maximum everywhere when it does so at its own distances
// up to the farthest it is read at (the maximum falls, so it is higher
// nearer in) and when E10(dH(10)) <= E10(dH(h)) (then the rule below dH(h)
// only lowers the curve). Otherwise, between neighbouring knots of either,
// the value is a + b ln(d + c) and the maximum a' + b' ln d: their gap turns
// once at most (b / (d + c) = b' / d at one d only), so it changes sign at
// most twice, at the ends of the parts on either side of the turn.
void FieldStrengthProfile::FindLowAntennaCapKnots()
{
    bool below = eAtDH10_ <= eAtDHh_;
    for (int k = 0; k < kDistanceCount && below; ++k) below = curve_[k] <= max_[k];
    const double farthest = dH10_ + kMaxDistanceKm - dHh_;
    const detail::DistanceBracket atFarthest = detail::BracketOf(farthest);
    below = below && TenMetresAt(farthest) <= MaxAt(atFarthest);
    mayReachMax_ = !below;
    if (below) return;

    const std::vector<double> points = CurveKnotsKm();
    std::vector<double> all;
    std::merge(points.begin(), points.end(), kTabulatedKm.begin(), kTabulatedKm.end(), std::back_inserter(all));
    all.erase(std::unique(all.begin(), all.end()), all.end());
    const auto gap = [&](double d) {
        const detail::DistanceBracket b = detail::BracketOf(d);
        return Uncapped(d, b) - MaxAt(b);
    };
    const auto root = [&](double a, double ga, double b) {  // a sign change of the gap in [a, b]
        for (int i = 0; i < 200 && std::abs(b - a) > 1e-12 * b; ++i) {
            const double mid = 0.5 * (a + b);
            const double g = gap(mid);
            if ((g < 0) == (ga < 0)) {
                a = mid;
                ga = g;
            } else {
                b = mid;
            }
        }
        return 0.5 * (a + b);
    };
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        const double x0 = all[i], x1 = all[i + 1];
        const double c = x0 >= dHh_ ? dH10_ - dHh_ : 0;
        const detail::DistanceBracket b0 = detail::BracketOf(x0), b1 = detail::BracketOf(x1);
        const double e0 = Uncapped(x0, b0), e1 = Uncapped(x1, b1), m0 = MaxAt(b0), m1 = MaxAt(b1);
        const double slope = (e1 - e0) / (std::log(x1 + c) - std::log(x0 + c));
        const double maxSlope = (m1 - m0) / (std::log(x1) - std::log(x0));
        double cuts[3];
        int n = 0;
        cuts[n++] = x0;
        if (slope != maxSlope) {
            const double turn = maxSlope * c / (slope - maxSlope);
            if (turn > x0 && turn < x1) cuts[n++] = turn;
        }
        cuts[n++] = x1;
        double gFrom = e0 - m0;
        for (int j = 1; j < n; ++j) {
            const double gTo = j + 1 == n ? e1 - m1 : gap(cuts[j]);
            if ((gFrom < 0 && gTo > 0) || (gFrom > 0 && gTo < 0))
                capKnots_.push_back(root(cuts[j - 1], gFrom, cuts[j]));
            gFrom = gTo;
        }
    }
}

std::vector<double> FieldStrengthProfile::CurveKnotsKm() const
{
    if (!lowAntenna_) return {kTabulatedKm.begin(), kTabulatedKm.end()};
    // Below dH(h) the 10 m curve itself, raised; from dH(h) on the 10 m
    // curve shifted by dH(10) - dH(h), so its tabulated distances move with
    // it.
    std::vector<double> knots;
    knots.reserve(kDistanceCount + 1 + kDistanceCount);
    for (int k = 0; k < kDistanceCount && kTabulatedKm[k] < dHh_; ++k) knots.push_back(kTabulatedKm[k]);
    if (dHh_ > 0) knots.push_back(dHh_);
    for (int k = 0; k < kDistanceCount; ++k) {
        const double shifted = kTabulatedKm[k] - dH10_ + dHh_;
        if (shifted > dHh_) knots.push_back(shifted);
    }
    return knots;
}

std::vector<double> FieldStrengthProfile::KnotsKm() const
{
    const std::vector<double> knots = CurveKnotsKm();
    return capKnots_.empty() ? knots : MergedKnots(knots, capKnots_);
}

double FieldStrengthProfile::ShiftKm(double km) const
{
    if (!lowAntenna_ || km < dHh_) return 0;
    if (mayReachMax_) {
        const detail::DistanceBracket b = detail::BracketOf(km);
        if (Uncapped(km, b) > MaxAt(b)) return 0;
    }
    return dH10_ - dHh_;
}

std::vector<double> MergedKnots(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a == b) return a;
    std::vector<double> knots;
    knots.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(knots));
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

namespace {

// The profile's checks and messages, kept out of the usual evaluation's way.
[[gnu::noinline]] double CheckedFieldStrength(std::string_view timeCode, std::string_view pathCode, double f, double h,
                                              double d)
{
    return FieldStrengthProfile(timeCode, pathCode, f, h).At(d);
}

// Antennas below 10 m, and whatever the model refuses (left to the profile's
// checks): out of the way of the usual evaluation, which then keeps fewer
// values at hand.
[[gnu::noinline]] double UnusualFieldStrength(int group, double f, double h, double d)
{
    const bool low = h < 10 && h >= 0 && group < 3;  // the low-antenna rule: land only
    if (!(f > 0 && f <= kLargest && (low || (h >= 10 && h <= 1200)) && d > 0 && d <= kLargest)) {
        static constexpr std::string_view kTimeCodes[] = {"50", "10", "01", "50", "10", "01", "10", "01"};
        static constexpr std::string_view kPathCodes[] = {"L", "L", "L", "S", "C", "C", "W", "W"};
        return CheckedFieldStrength(kTimeCodes[group], kPathCodes[group], f, h, d);
    }
    const double lnF = std::log(f), lnD = std::log(d);
    const Corners corners = CornersOf(group, FrequencyStep(f, lnF), Step{});
    const detail::DistanceBracket b = BracketAt(d, DistancePosition(d), lnD);
    const double* max = MaxCurve(group);
    const double maxAtD = b.Apply(max[b.lo], max[b.hi]);
    const auto e10 = [&](double, const detail::DistanceBracket& at) {
        return at.Apply(corners.At(at.lo), corners.At(at.hi));
    };
    const double dH10 = MaxClearanceDistanceKm(10), dHh = MaxClearanceDistanceKm(h);
    const auto tenMetresAt = [&](double x) { return e10(x, Bracket(x)); };
    const double eAtDHh = dHh > 0 ? tenMetresAt(dHh) : 0;
    return Capped(LowAntennaValue(e10, d, b, dH10, dHh, tenMetresAt(dH10), eAtDHh), maxAtD);
}

}  // namespace

namespace detail {

// The brackets of a profile and its arithmetic, bit for bit, worked out
// without a branch that depends on the point: positions by counting and
// looking up, the top of each scale read by its own curve weighed by 0.
double FieldStrengthInGroup(int group, double frequencyMHz, double heightM, double distanceKm)
{
    const double f = frequencyMHz, h = heightM, d = distanceKm;
    if (!(h >= 10 && h <= 1200 && f > 0 && f <= kLargest && d > 0 && d <= kLargest))
        return UnusualFieldStrength(group, f, h, d);
    const double lnF = std::log(f), lnH = std::log(h), lnD = std::log(d);

    const int band = (f >= 600) + (f == 2000);  // 2 at 2000 MHz alone
    int j = 0;
    for (int i = 1; i < kNominalHeightCount; ++i) j += h >= kNominalHeightsM[i];
    const int k = kPositionOfKilometres[d <= kMaxDistanceKm ? static_cast<int>(d) : 1001];
    const double frequencyWeight = (lnF - kLogs.lnBand[band]) * kLogs.perLnBandStep[band];
    const double heightWeight = (lnH - kLogs.lnHeight[j]) * kLogs.perLnHeightStep[j];
    const double distanceWeight = (lnD - kLogs.lnKm[k]) * kLogs.perLnStep[k];

    // At the top of a scale the curve above is the curve itself.
    const int lowLow = CurveIndex(band, group, j);
    const int aboveInHeight = j + 1 < kNominalHeightCount;
    const int aboveInBand = band < 2 ? 72 : 0;
    const Corners corners{kCurveData[lowLow],
                          kCurveData[lowLow + aboveInHeight],
                          kCurveData[lowLow + aboveInBand],
                          kCurveData[lowLow + aboveInBand + aboveInHeight],
                          heightWeight,
                          frequencyWeight};
    const int next = k + (k < kLast);
    const double* max = MaxCurve(group);
    const double maxAtD = max[k] + (max[next] - max[k]) * distanceWeight;
    const double eLo = corners.At(k);
    return Capped(eLo + (corners.At(next) - eLo) * distanceWeight, maxAtD);
}

}  // namespace detail

}  // namespace fsi::itu1546
