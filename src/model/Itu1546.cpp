#include "model/Itu1546.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/CurveSet.h"

#include <array>
#include <cmath>

namespace fsi::itu1546 {
namespace {

constexpr int kNominalHeightCount = 8;  // the "0" curves are never interpolated
constexpr std::array<double, kNominalHeightCount> kNominalHeightsM = {10, 20, 37.5, 75, 150, 300, 600, 1200};
constexpr double kMaxDistanceKm = 1000;
constexpr double kLastSegmentStartKm = 975;

// The denominators log10(d2/d1), log10(hhi/hlo) and log10(f2/f1) depend only on
// the tables, so they are computed once. They are the very values an
// evaluation on the spot would give, so results are bit-for-bit the same.
struct Denominators {
    std::array<double, kDistanceCount - 1> distance{};
    std::array<double, kNominalHeightCount - 1> height{};
    double vhfToUhf = std::log10(600.0 / 100.0);
    double uhfToL = std::log10(2000.0 / 600.0);

    Denominators()
    {
        for (int k = 0; k + 1 < kDistanceCount; ++k)
            distance[k] = std::log10(static_cast<double>(TabulatedDistance(k + 2)) / TabulatedDistance(k + 1));
        for (int j = 0; j + 1 < kNominalHeightCount; ++j)
            height[j] = std::log10(kNominalHeightsM[j + 1] / kNominalHeightsM[j]);
    }
};

const Denominators& Logs()
{
    static const Denominators logs;
    return logs;
}

using Step = detail::LogStep;

Step DistanceStep(double d)
{
    const int i = DistanceIndex(d);
    Step s;
    if (i < kDistanceCount) {
        s = {i - 1, i, false, std::log10(d / TabulatedDistance(i)), Logs().distance[i - 1]};
    } else if (d > kMaxDistanceKm) {
        s = {kDistanceCount - 2, kDistanceCount - 1, false, std::log10(d / kLastSegmentStartKm),
             Logs().distance[kDistanceCount - 2]};
    } else {
        s.lo = s.hi = kDistanceCount - 1;
    }
    return s;
}

Step HeightStep(double h)  // 10 <= h <= 1200
{
    Step s;
    for (int j = 0; j < kNominalHeightCount; ++j) {
        if (h == kNominalHeightsM[j]) {
            s.lo = s.hi = j;
            return s;
        }
        if (j + 1 < kNominalHeightCount && h < kNominalHeightsM[j + 1]) {
            return {j, j + 1, false, std::log10(h / kNominalHeightsM[j]), Logs().height[j]};
        }
    }
    return s;  // not reached: callers check the range
}

Step FrequencyStep(double f)  // positions are band indexes
{
    Step s;
    if (f == 600) {
        s.lo = s.hi = 1;
    } else if (f == 2000) {
        s.lo = s.hi = 2;
    } else if (f < 600) {
        s = {0, 1, false, std::log10(f / 100.0), Logs().vhfToUhf};
    } else {
        s = {1, 2, false, std::log10(f / 600.0), Logs().uhfToL};
    }
    return s;
}

double InBand(int band, int group, const Step& height, const Step& distance)
{
    const auto curveAt = [&](int heightPos) {
        const double* curve = kCurveData[72 * band + 9 * group + heightPos];
        return distance.Apply(curve[distance.lo], curve[distance.hi]);
    };
    const double eLo = curveAt(height.lo);
    return height.single ? eLo : height.Apply(eLo, curveAt(height.hi));
}

double MaxClearanceDistanceKm(double h) { return 4.1 * std::sqrt(h); }

void CheckDistance(double distanceKm)
{
    if (!(distanceKm > 0) || !std::isfinite(distanceKm))
        throw Error("Distance " + FormatGeneral(distanceKm) + " km is outside the model: it must be above 0 km");
}

}  // namespace

FieldStrengthProfile::FieldStrengthProfile(std::string_view timeCode, std::string_view pathCode, double frequencyMHz,
                                           double heightM)
    : group_(GroupIndex(timeCode, pathCode))
{
    if (!(frequencyMHz > 0) || !std::isfinite(frequencyMHz))
        throw Error("Frequency " + FormatGeneral(frequencyMHz) + " MHz is outside the model: it must be above 0 MHz");
    if (!(heightM >= 0 && heightM <= 1200))
        throw Error("Antenna height " + FormatGeneral(heightM) + " m is outside 0 to 1200 m");
    frequency_ = FrequencyStep(frequencyMHz);
    if (heightM >= 10) {
        height_ = HeightStep(heightM);
        return;
    }
    if (pathCode != "L")
        throw Error("Antenna height " + FormatGeneral(heightM) +
                    " m is below 10 m, which the model supports on land paths only");
    lowAntenna_ = true;  // height_ stays "both codes 10"
    dH10_ = MaxClearanceDistanceKm(10);
    dHh_ = MaxClearanceDistanceKm(heightM);
    eAtDH10_ = AtTenMetres(dH10_);
    if (dHh_ > 0) eAtDHh_ = AtTenMetres(dHh_);  // only needed for d < dH(h)
}

double FieldStrengthProfile::Interpolate(const Step& height, double d) const
{
    return InterpolateAt(height, DistanceStep(d));
}

double FieldStrengthProfile::InterpolateAt(const Step& height, const Step& distance) const
{
    const double ef1 = InBand(frequency_.lo, group_, height, distance);
    return frequency_.single ? ef1 : frequency_.Apply(ef1, InBand(frequency_.hi, group_, height, distance));
}

// Between two tabulated distances (and beyond the first and the last) the
// value moves linearly in log10(d) from one tabulated combination to the
// next, so comparing the combinations is enough.
// Asked for, not worked out in the constructor: a single evaluation
// (FieldStrength1546) must not pay for 78 more. Below 10 m both pieces are
// pieces of the 10 m curve (height_ stays "both codes 10"), so they fall if
// it does.
bool FieldStrengthProfile::FallsWithDistance() const { return FallsAtTabulatedDistances(height_); }

bool FieldStrengthProfile::FallsAtTabulatedDistances(const Step& height) const
{
    const auto at = [&](int k) {
        const Step distance{k, k, true, 0, 1};
        const double ef1 = InBand(frequency_.lo, group_, height, distance);
        return frequency_.single ? ef1 : frequency_.Apply(ef1, InBand(frequency_.hi, group_, height, distance));
    };
    double previous = at(0);
    for (int k = 1; k < kDistanceCount; ++k) {
        const double e = at(k);
        if (e > previous) return false;
        previous = e;
    }
    return true;
}

double FieldStrengthProfile::AtTenMetres(double d) const { return Interpolate(Step{}, d); }

double FieldStrengthProfile::At(double distanceKm) const
{
    CheckDistance(distanceKm);
    if (!lowAntenna_) return Interpolate(height_, distanceKm);
    if (distanceKm < dHh_) return eAtDH10_ + AtTenMetres(distanceKm) - eAtDHh_;
    return AtTenMetres(dH10_ + distanceKm - dHh_);
}

Step FieldStrengthProfile::DistanceBracket(double distanceKm)
{
    CheckDistance(distanceKm);
    return DistanceStep(distanceKm);
}

double FieldStrengthProfile::At(double distanceKm, const Step& distanceBracket) const
{
    // The low-antenna rule reads the 10 m curves at other distances.
    if (lowAntenna_) return At(distanceKm);
    return InterpolateAt(height_, distanceBracket);
}

std::vector<double> FieldStrengthProfile::KnotsKm() const
{
    std::vector<double> knots;
    knots.reserve(kDistanceCount + 1);
    if (!lowAntenna_) {
        for (int k = 1; k <= kDistanceCount; ++k) knots.push_back(TabulatedDistance(k));
        return knots;
    }
    // Below dH(h) the 10 m curve itself, raised; from dH(h) on the 10 m curve
    // shifted by dH(10) - dH(h), so its tabulated distances move with it.
    for (int k = 1; k <= kDistanceCount && TabulatedDistance(k) < dHh_; ++k) knots.push_back(TabulatedDistance(k));
    if (dHh_ > 0) knots.push_back(dHh_);
    for (int k = 1; k <= kDistanceCount; ++k) {
        const double shifted = TabulatedDistance(k) - dH10_ + dHh_;
        if (shifted > dHh_) knots.push_back(shifted);
    }
    return knots;
}

double FieldStrength1546(std::string_view timeCode, std::string_view pathCode, double frequencyMHz, double heightM,
                         double distanceKm)
{
    return FieldStrengthProfile(timeCode, pathCode, frequencyMHz, heightM).At(distanceKm);
}

}  // namespace fsi::itu1546
