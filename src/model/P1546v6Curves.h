#pragma once

// The tabulated field-strength curves of Rec. ITU-R P.1546-6 (2019): for each
// nominal frequency (100, 600, 2000 MHz) and time/path group, eight curves
// (transmitting heights 10 to 1200 m) and the group's maximum, 78 values
// each, dBuV/m for 1 kW e.r.p., stored as doubles equal to the published
// four-decimal values. Storage follows the P.1546-1 set: band by band, then
// group, then height; curve number = 72 * band + 9 * group + height.

namespace fsi::p1546v6 {

inline constexpr int kDistanceCount = 78;
inline constexpr int kBandCount = 3;
inline constexpr int kGroupCount = 8;
inline constexpr int kHeightCount = 8;  // the tabulated heights; index 8 is the maximum
inline constexpr int kCurveCount = kBandCount * kGroupCount * (kHeightCount + 1);

enum class Group { Land50 = 0, Land10, Land01, Sea50, Cold10, Cold01, Warm10, Warm01 };

extern const double kCurveData[kCurveCount][kDistanceCount];

// Nominal values: frequency of band 0..2 (MHz), height of index 0..7 (m),
// distance of index 0..77 (km).
double NominalFrequencyMHz(int band);
double NominalHeightM(int index);
double TabulatedDistanceKm(int index);

// The 78 values of one curve; heightIndex 8 is the group's maximum.
inline const double* Curve(int band, Group group, int heightIndex)
{
    return kCurveData[72 * band + 9 * static_cast<int>(group) + heightIndex];
}

// One interpolation on a log scale between two tabulated points, written as
// the Recommendation writes it: lo + (hi - lo) * log(x / x_lo) / log(x_hi / x_lo),
// or the lo value alone when `single` (x is tabulated).
struct LogStep {
    int lo = 0;
    int hi = 0;
    bool single = true;
    double num = 0;  // log10(x / x_lo)
    double den = 1;  // log10(x_hi / x_lo)

    double Apply(double atLo, double atHi) const { return single ? atLo : atLo + (atHi - atLo) * num / den; }
};

// The bracket of `x` among ascending nominal values as the reference
// implementation chooses it: x equal to a nominal value reads it alone;
// below the first value the first two are extrapolated, above the last the
// last two.
LogStep DistanceStep(double distanceKm);  // distanceKm > 0
LogStep HeightStep(double h1M);           // h1M >= 10
LogStep FrequencyStep(double frequencyMHz);

// A curve read at a distance bracket.
inline double ValueAt(const double* curve, const LogStep& distance)
{
    return distance.Apply(curve[distance.lo], curve[distance.hi]);
}

}  // namespace fsi::p1546v6
