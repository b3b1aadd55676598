#pragma once

// The line of a study as one station's paths see it.

#include "model/MixedPath.h"

namespace fsi {

// Where a station's paths run on the line through both stations, and the
// sea on that line. Positions are km from the wanted station towards the
// interferer. A station at `positionKm` looking `towardsHigher` has the path
// [position, position + x] to a point x km away, otherwise [position - x,
// position]; x may reach past the other station.
struct StationPath {
    double positionKm = 0;
    bool towardsHigher = true;
    double seaFromKm = 0;
    double seaToKm = 0;  // seaFromKm == seaToKm: no sea
    itu1546::SeaType seaType = itu1546::SeaType::Cold;

    bool HasSea() const { return seaToKm > seaFromKm; }
    // Whether some path of this station, however long, has a share of sea.
    bool CanReachSea() const;
    // km of sea on the path to the point `distanceKm` away.
    double SeaKm(double distanceKm) const;
};

}  // namespace fsi
