#include "study/FieldStrengthBound.h"

#include "model/CurveSet.h"
#include "model/MixedPath.h"
#include "model/TimePercentage.h"
#include "study/StudyParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace fsi {
namespace {

// Far inside the doubles: a few sums of values this large stay finite.
constexpr double kSafeMagnitude = 1e300;
// Room for the rounding of the arithmetic the bound follows, relative to the
// magnitudes involved (the rounding itself is some 1e-16 of them).
constexpr double kRoom = 1e-9;
constexpr int kMaximumCode = itu1546::kHeightCodeCount - 1;

struct GroupExtent {
    double magnitude = 0;                                       // the largest |value| of every curve
    double maximum = -std::numeric_limits<double>::infinity();  // the maximum curves' highest value
};

// The bands a frequency's blend reads: 100 and 600 MHz below 600 MHz, else
// 600 and 2000 MHz (at 2000 MHz the last alone).
int FirstBandRead(double frequencyMHz) { return frequencyMHz < 600 ? 0 : 1; }

// One time-and-path group in two neighbouring bands, every antenna height.
GroupExtent ExtentOf(int group, int firstBand)
{
    using namespace itu1546;
    GroupExtent extent;
    for (int band = firstBand; band < firstBand + 2; ++band)
        for (int code = 0; code < kHeightCodeCount; ++code) {
            const double* curve = kCurveData[(band * kGroupCount + group) * kHeightCodeCount + code];
            double lowest = curve[0], highest = curve[0];
            for (int k = 1; k < kDistanceCount; ++k) {
                lowest = curve[k] < lowest ? curve[k] : lowest;
                highest = curve[k] > highest ? curve[k] : highest;
            }
            extent.magnitude = std::max({extent.magnitude, -lowest, highest});
            if (code == kMaximumCode) extent.maximum = std::max(extent.maximum, highest);
        }
    return extent;
}

// How far a blend of two curves by the frequency's weight w reaches past
// them: eLow + (eHigh - eLow) w = eLow (1 - w) + eHigh w is at most
// |1 - w| + |w| times the larger of |eLow|, |eHigh| (1 from 100 to 2000 MHz,
// more where the bands are extrapolated). The weight is the curves' own: in
// ln f, from 100 to 600 MHz below 600 MHz, from 600 to 2000 MHz above.
double FrequencySpread(double frequencyMHz)
{
    const double lnF = std::log(frequencyMHz);
    const double w = frequencyMHz < 600 ? (lnF - std::log(100.0)) / std::log(6.0)
                                        : (lnF - std::log(600.0)) / std::log(2000.0 / 600.0);
    return (std::fabs(1 - w) + std::fabs(w)) * (1 + kRoom);
}

}  // namespace

bool PassesFieldStrengthCheck(const ValueInterval& interval)
{
    // A NaN end fails both comparisons.
    return std::fabs(interval.low) <= kSafeMagnitude && std::fabs(interval.high) <= kSafeMagnitude;
}

std::optional<FieldStrengthBound> FieldStrengthBound::Of(const StudyParameters& p)
{
    if (p.ModelEdition != Edition::P1546_1) return std::nullopt;
    const double t = p.TropoTimePercent, f = p.FrequencyMHz;
    if (!(t >= itu1546::kMinTimePercent && t <= itu1546::kMaxTimePercent)) return std::nullopt;
    if (!(f > 0 && f <= std::numeric_limits<double>::max())) return std::nullopt;

    // The groups the stations can read: 50 % and the two tabulated times
    // around the tropo time, over land and, with sea on the line, over sea.
    const itu1546::TimeBracket time = itu1546::TimeBracketOf(t);
    std::array<bool, itu1546::kGroupCount> read{};
    for (const std::string_view timeCode : {std::string_view("50"), time.infCode, time.supCode}) {
        read[itu1546::GroupIndex(timeCode, "L")] = true;
        if (p.SeaOnLine) {
            const auto sea = p.SeaWarm ? itu1546::SeaType::Warm : itu1546::SeaType::Cold;
            read[itu1546::GroupIndex(timeCode, itu1546::SeaPathCode(timeCode, sea))] = true;
        }
    }
    FieldStrengthBound bound;
    bound.largestMaximum_ = -std::numeric_limits<double>::infinity();
    for (int group = 0; group < itu1546::kGroupCount; ++group) {
        if (!read[group]) continue;
        const GroupExtent extent = ExtentOf(group, FirstBandRead(f));
        bound.largestMagnitude_ = std::max(bound.largestMagnitude_, extent.magnitude);
        bound.largestMaximum_ = std::max(bound.largestMaximum_, extent.maximum);
    }
    bound.spread_ = FrequencySpread(f);
    bound.correctionDb_ = p.RxTypeCorrectionDb;
    return bound;
}

// A station's field is e.r.p. - 30 + E + correction, E read from the curves:
// - blended in height (weights 0..1), then in frequency: at most spread_
//   times the largest magnitude, at each tabulated distance;
// - blended between two tabulated distances, weights 0..1 at 1 to 1000 km.
//   Below 10 m the 10 m curve is read instead: shifted by up to 13 km, so up
//   to 1013 km (the last segment continued by half its length: 2.02 times),
//   or, nearer than dH(h), as the sum of three readings (3 times);
// - capped by the maximum curve, itself blended by weights 0..1: never above
//   its highest value, and no further below than the value capped;
// - blended between two tabulated times (weights 0..1 adding up to 1), and
//   between all land and all sea (weights 0..1): within what they blend.
ValueInterval FieldStrengthBound::StationField(double erpDb, double heightM) const
{
    const double readings = heightM < 10 ? 3 : 1;
    const double magnitude = largestMagnitude_ * spread_ * readings * (1 + kRoom);
    const double highest = std::min(magnitude, largestMaximum_ + kRoom * largestMagnitude_);
    const double base = erpDb - 30 + correctionDb_;
    const double room = kRoom * (std::fabs(erpDb) + 30 + magnitude + std::fabs(correctionDb_));
    return {base - magnitude - room, base + highest + room};
}

ValueInterval PlusDb(const ValueInterval& interval, double db)
{
    const double room = kRoom * (std::fabs(interval.low) + std::fabs(interval.high) + std::fabs(db));
    return {interval.low + db - room, interval.high + db + room};
}

}  // namespace fsi
