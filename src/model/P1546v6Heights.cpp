/*
 * Chooses the height h1 the curves are read at, for land paths with or without terrain information
 * and for all-sea paths.
 */
#include "model/P1546v6Heights.h"

#include "common/Error.h"
#include "common/NumberText.h"

namespace fsi::p1546v6 {

double LandH1(double distanceKm, double haM, double heffM)
{
    if (distanceKm <= 3) return haM;
    // ha 20 m and heff 80 m at 9 km give 20 + 60 * 6 / 12 = 50 m.
    if (distanceKm < 15) return haM + (heffM - haM) * (distanceKm - 3.0) / 12.0;
    return heffM;
}

double LandH1WithTerrain(double distanceKm, std::optional<double> hbM, double heffM)
{
    return distanceKm < 15 && hbM ? *hbM : heffM;
}

double SeaH1(double heffM)
{
    // The negated test also rejects a NaN height.
    if (!(heffM >= kMinSeaH1M))
        throw Error("The effective antenna height " + FormatGeneral(heffM) +
                    " m is below 3 m: an all-sea path has no P.1546-6 field for it");
    return heffM;
}

}  // namespace fsi::p1546v6
