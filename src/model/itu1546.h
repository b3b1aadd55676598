#pragma once

// Field strength by interpolation of the P.1546-1 curves: in distance, then in
// transmitting antenna height, then in frequency, all on log scales. None of
// the Recommendation's further corrections is applied.

#include <string_view>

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
double FieldStrength1546(std::string_view timeCode, std::string_view pathCode,
                         double frequencyMHz, double heightM, double distanceKm);

}  // namespace fsi::itu1546
