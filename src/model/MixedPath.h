#pragma once

// Paths that cross the sea. An all-sea path reads the sea curves ("S" at
// 50 %, cold "C" or warm "W" sea at 10 % and 1 %) exactly as the land
// curves are read; a path that is partly sea mixes the all-land and the
// all-sea field of its full length by the Recommendation's rule.

#include <string_view>

namespace fsi::itu1546 {

enum class SeaType { Cold = 0, Warm = 1 };

// Path code of the sea curves at a tabulated time code: "S" at "50" for
// either sea type, else "C" or "W".
std::string_view SeaPathCode(std::string_view timeCode, SeaType sea);

// The weight A of the sea field on a path whose share of sea is
// `seaFraction` (0..1): A0 = 1 - (1 - F)^(2/3), V = max(1, 1 + (E_sea -
// E_land) / 40), A = A0^V.
double SeaWeight(double seaFraction, double eLand, double eSea);

// A0 = 1 - (1 - F)^(2/3) of a share of sea F, and ln A0: the part of the
// weight that the two fields do not change, so the fields of one path at
// several time percentages share it (A = A0^V = exp(V ln A0)).
struct SeaShare {
    double a0 = 0;
    double lnA0 = 0;
};
SeaShare SeaShareOf(double seaFraction);

// (1 - A) E_land + A E_sea with A = A0^V, A0 from SeaShareOf.
double MixedField(double eLand, double eSea, const SeaShare& share);

// E = (1 - A) E_land + A E_sea for `seaKm` of sea on a path of `distanceKm`,
// with E_land and E_sea the all-land and all-sea fields at the full length.
// 0 km of sea gives E_land, all sea gives E_sea. Throws fsi::Error unless
// 0 <= seaKm <= distanceKm.
double MixedPathField(double eLand, double eSea, double seaKm, double distanceKm);

// A stretch of sea on the line through both stations, km from one end
// (negative: behind it). Throws fsi::Error for a bound that is no finite
// number, and for `fromKm` > `toKm`.
void CheckSeaStretch(double fromKm, double toKm);

// Length of the part of the path [pathStartKm, pathEndKm] that lies on the
// sea stretch [fromKm, toKm]; 0 when they do not overlap.
double SeaOverlapKm(double pathStartKm, double pathEndKm, double fromKm, double toKm);

}  // namespace fsi::itu1546
