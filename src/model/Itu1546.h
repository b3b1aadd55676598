#pragma once

// Field strength by interpolation of the P.1546-1 curves: in transmitting
// antenna height, then in frequency, at the two tabulated distances around
// the distance, then between those two; each step linear in the logarithm of
// its quantity. No field exceeds the maximum of its curve set (the "0"
// curves: free space, with the sea enhancement at 10 % and 1 %). None of the
// Recommendation's further corrections is applied.

#include "model/CurveSet.h"

#include <array>
#include <string_view>
#include <vector>

namespace fsi::itu1546 {

namespace detail {
// FieldStrength1546 for the group GroupIndex gives.
double FieldStrengthInGroup(int group, double frequencyMHz, double heightM, double distanceKm);

// Where a distance lies among the tabulated ones: between positions lo and
// hi (0-based) the value moves linearly in ln d, `weight` being 0 at lo and
// 1 at hi. Below 1 km and beyond 1000 km the end segments are continued
// (weight below 0 or above 1); at 1000 km itself lo = hi.
struct DistanceBracket {
    int lo = 0;
    int hi = 0;
    double weight = 0;

    double Apply(double atLo, double atHi) const { return atLo + (atHi - atLo) * weight; }
};

// The bracket of a distance above 0 km (not checked).
DistanceBracket BracketOf(double distanceKm);
}  // namespace detail

// Field strength in dBuV/m for 1 kW e.r.p.
//   timeCode  "50", "10" or "01"; pathCode "L", "S", "C" or "W" (an existing group)
//   frequencyMHz  > 0; below 100 and above 2000 MHz the two nearest nominal
//                 frequencies are extrapolated
//   heightM   0 to 1200 m. Below 10 m (land paths only) the Recommendation's
//             own rule is used: with E10(x) the 10 m value at x km and
//             dH(h) = 4.1 sqrt(h) km, E = E10(dH(10)) + E10(d) - E10(dH(h))
//             for d < dH(h), else E = E10(dH(10) + d - dH(h))
//   distanceKm  > 0; beyond 1000 km the 975-1000 km segment is continued
// The result is at most the group's maximum field strength at d.
// Throws fsi::Error for anything outside these ranges. The codes are read
// where the call is written (GroupIndex), so literal codes cost nothing.
inline double FieldStrength1546(std::string_view timeCode, std::string_view pathCode, double frequencyMHz,
                                double heightM, double distanceKm)
{
    return detail::FieldStrengthInGroup(GroupIndex(timeCode, pathCode), frequencyMHz, heightM, distanceKm);
}

// FieldStrength1546 for one transmitter at many distances: the frequency and
// height brackets are worked out once and the curves combined at the 78
// tabulated distances, so an evaluation is one interpolation in distance and
// one of the maximum. Gives bit for bit the same values as FieldStrength1546.
// The constructor checks everything but the distance.
class FieldStrengthProfile {
public:
    FieldStrengthProfile(std::string_view timeCode, std::string_view pathCode, double frequencyMHz, double heightM);

    double At(double distanceKm) const;

    // The distance bracket of `distanceKm` (checked as At checks it), for
    // several profiles at the same distance to share: At(d, DistanceBracket(d))
    // is At(d) bit for bit.
    static detail::DistanceBracket DistanceBracket(double distanceKm);
    double At(double distanceKm, const detail::DistanceBracket& bracket) const
    {
        const double e =
            lowAntenna_ ? LowAntennaAt(distanceKm, bracket) : bracket.Apply(curve_[bracket.lo], curve_[bracket.hi]);
        const double max = MaxAt(bracket);
        return e > max ? max : e;  // NaN stays NaN
    }

    // The distances (km, ascending, above 0) where the pieces of this profile
    // meet: the tabulated ones (shifted for antennas below 10 m) and those
    // where the maximum takes over or lets go. Between two neighbouring ones,
    // before the first and after the last, the value is a + b ln(d + c) for
    // constants a, b, c, so it rises or falls but never both. A search for a
    // crossing that looks at least at these distances cannot step over a
    // turn of the curve.
    std::vector<double> KnotsKm() const;
    // The same in two parts: the tabulated distances (shifted below 10 m),
    // which depend on the height alone, and where the maximum takes over or
    // lets go (ascending; mostly none).
    std::vector<double> CurveKnotsKm() const;
    const std::vector<double>& CapKnotsKm() const { return capKnots_; }

    // The constant c of that form on the piece that holds `km` (a distance
    // between two neighbouring knots, not a knot itself): 0 but for the
    // shifted 10 m curve of an antenna below 10 m.
    double ShiftKm(double km) const;

    // True when the value never rises with the distance, from 0 km on (the
    // tabulated land curves do not, but interpolation in height and
    // frequency, above all extrapolation, is not bound to keep that).
    // Worked out by the constructor, from the combined tabulated values.
    bool FallsWithDistance() const { return falls_; }

private:
    double Uncapped(double distanceKm, const detail::DistanceBracket& bracket) const;
    double LowAntennaAt(double distanceKm, const detail::DistanceBracket& bracket) const;
    double MaxAt(const detail::DistanceBracket& bracket) const
    {
        return bracket.Apply(max_[bracket.lo], max_[bracket.hi]);
    }
    double TenMetresAt(double distanceKm) const;
    void FindCapKnots(bool knownBelowMax, bool knownNeverRises);
    void FindLowAntennaCapKnots();

    std::array<double, kDistanceCount> curve_;  // at the tabulated distances (the 10 m curve below 10 m)
    const double* max_;                         // the group's maximum at the tabulated distances
    bool lowAntenna_ = false;
    bool falls_ = true;
    bool mayReachMax_ = false;      // below 10 m: the maximum may take over somewhere
    double dH10_ = 0;               // dH(10 m), km
    double dHh_ = 0;                // dH(h), km
    double eAtDH10_ = 0;            // E10(dH(10))
    double eAtDHh_ = 0;             // E10(dH(h))
    std::vector<double> capKnots_;  // where the maximum takes over or lets go, ascending
};

// The union of two ascending lists of knots, ascending, each distance once.
std::vector<double> MergedKnots(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace fsi::itu1546
