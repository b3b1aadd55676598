#pragma once

// Location variability (Annex 5, section 12): the field exceeded at q % of
// the locations of a receiving area, from the median by the standard
// deviation of the local means.

#include "model/P1546v6Receiver.h"

#include <optional>

namespace fsi::p1546v6 {

inline constexpr double kMinLocationPercent = 1;
inline constexpr double kMaxLocationPercent = 99;

// Throws fsi::Error unless 1 <= q <= 99.
void CheckLocationPercentage(double locationPercent);

// sigma_L (dB). A receiver adjacent to the sea: 0. On land with terrain
// information, eq. (34): (0.024 f / 1000 + 0.52) wa^0.28 for the width wa (m)
// of the area. Without it, the reference implementation's fixed values:
// 8 dB urban and dense urban, 10 dB suburban, 12 dB rural.
double LocationSigmaDb(ReceiverArea area, double frequencyMHz, std::optional<double> areaWidthM);

// The correction to the median, eq. (33): Qi(q / 100) sigma_L; 0 at q = 50.
double LocationCorrection(double locationPercent, double sigmaDb);

}  // namespace fsi::p1546v6
