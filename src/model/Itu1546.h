#pragma once

// Field strength by interpolation of the P.1546-1 curves: in distance, then in
// transmitting antenna height, then in frequency, all on log scales. None of
// the Recommendation's further corrections is applied.

#include <string_view>
#include <vector>

namespace fsi::itu1546 {

// Field strength in dBuV/m for 1 kW e.r.p.
//   timeCode  "50", "10" or "01"; pathCode "L", "S", "C" or "W" (an existing group)
//   frequencyMHz  > 0; below 100 and above 2000 MHz the two nearest nominal
//                 frequencies are extrapolated
//   heightM   0 to 1200 m. Below 10 m (land paths only) the Recommendation's
//             own rule is used: with E10(x) the 10 m value at x km and
//             dH(h) = 4.1 sqrt(h) km, E = E10(dH(10)) + E10(d) - E10(dH(h))
//             for d < dH(h), else E = E10(dH(10) + d - dH(h))
//   distanceKm  > 0; beyond 1000 km the 975-1000 km segment is continued
// Throws fsi::Error for anything outside these ranges.
double FieldStrength1546(std::string_view timeCode, std::string_view pathCode, double frequencyMHz, double heightM,
                         double distanceKm);

namespace detail {
// One log-scale interpolation: lo value + (hi value - lo value) * num / den,
// or the lo value alone when `single`. Positions count from 0.
struct LogStep {
    int lo = 0;
    int hi = 0;
    bool single = true;
    double num = 0;
    double den = 1;

    double Apply(double atLo, double atHi) const { return single ? atLo : atLo + (atHi - atLo) * num / den; }
};
}  // namespace detail

// FieldStrength1546 for one transmitter at many distances: the frequency and
// height brackets (and their logarithms) are worked out once, so a table of
// 1000 distances pays for them once. Gives bit for bit the same values as
// FieldStrength1546. The constructor checks everything but the distance.
class FieldStrengthProfile {
public:
    FieldStrengthProfile(std::string_view timeCode, std::string_view pathCode, double frequencyMHz, double heightM);

    double At(double distanceKm) const;

    // The distance bracket of `distanceKm` (checked as At checks it), for
    // several profiles at the same distance to share: At(d, DistanceBracket(d))
    // is At(d) bit for bit.
    static detail::LogStep DistanceBracket(double distanceKm);
    double At(double distanceKm, const detail::LogStep& distanceBracket) const;
    // The distances (km, ascending, above 0) where the pieces of this profile
    // meet. Between two neighbouring ones, before the first and after the
    // last, the value is a + b log10(d + c) for constants a, b, c, so it rises
    // or falls but never both. A search for a crossing that looks at least at
    // these distances cannot step over a turn of the curve.
    std::vector<double> KnotsKm() const;

    // True when the value never rises with the distance, from 0 km on (the
    // tabulated land curves do not, but interpolation in height and
    // frequency, above all extrapolation, is not bound to keep that).
    bool FallsWithDistance() const;

private:
    double AtTenMetres(double distanceKm) const;
    double Interpolate(const detail::LogStep& height, double distanceKm) const;
    double InterpolateAt(const detail::LogStep& height, const detail::LogStep& distance) const;
    bool FallsAtTabulatedDistances(const detail::LogStep& height) const;

    int group_;
    detail::LogStep frequency_;
    detail::LogStep height_;
    bool lowAntenna_ = false;
    double dH10_ = 0;     // dH(10 m), km
    double dHh_ = 0;      // dH(h), km
    double eAtDH10_ = 0;  // E10(dH(10))
    double eAtDHh_ = 0;   // E10(dH(h))
};

}  // namespace fsi::itu1546
