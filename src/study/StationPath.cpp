#include "study/StationPath.h"

#include "model/MixedPath.h"

#include <algorithm>

namespace fsi {

bool StationPath::CanReachSea() const
{
    if (!HasSea()) return false;
    return towardsHigher ? seaToKm > positionKm : seaFromKm < positionKm;
}

double StationPath::SeaKm(double distanceKm) const
{
    if (!HasSea()) return 0;
    const double seaKm = towardsHigher ? itu1546::SeaOverlapKm(positionKm, positionKm + distanceKm, seaFromKm, seaToKm)
                                       : itu1546::SeaOverlapKm(positionKm - distanceKm, positionKm, seaFromKm, seaToKm);
    // (D - x) rounds: a path wholly on the sea may come out a hair longer
    // than itself.
    return std::min(seaKm, distanceKm);
}

}  // namespace fsi
