/*
 * Turns a path's zones into kilometre shares per family of curves, and blends fields computed for
 * each family into one path field. SharesOf checks and sums the zones in the order given, while
 * LandAndSea builds the same shares for a single land/sea split. MixedPathField takes either
 * result together with the fields the caller computed over the whole path length for land, cold
 * sea and warm sea.
 */
#include "model/P1546v6Paths.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace fsi::p1546v6 {

PathShares SharesOf(std::span<const Zone> zones)
{
    if (zones.empty()) throw Error("A path needs at least one zone");
    const bool warm = std::any_of(zones.begin(), zones.end(), [](const Zone& z) { return z.kind == ZoneKind::Warm; });
    PathShares shares;
    // Only a path made of one sea zone reads h1 as the height above the sea; one land zone or any
    // mix of zones keeps the land rule.
    shares.landRuleH1 = zones.size() > 1 || zones.front().kind == ZoneKind::Land;
    for (const Zone& zone : zones) {
        if (!(zone.km > 0) || !std::isfinite(zone.km))
            throw Error("A zone of " + FormatGeneral(zone.km) + " km: every zone must be longer than 0 km");
        switch (zone.kind) {
            case ZoneKind::Land: shares.landKm += zone.km; break;
            case ZoneKind::Sea: shares.coldKm += zone.km; break;
            // The warm flag is found over all zones before this loop, so a Cold zone placed before
            // a Warm one still counts as warm.
            case ZoneKind::Cold: (warm ? shares.warmKm : shares.coldKm) += zone.km; break;
            case ZoneKind::Warm: shares.warmKm += zone.km; break;
        }
    }
    return shares;
}

PathShares LandAndSea(double distanceKm, double seaKm, ZoneKind seaKind)
{
    if (seaKm <= 0) return {distanceKm, 0, 0, true};
    const double landKm = distanceKm - seaKm;
    // When seaKm reaches distanceKm the land share is 0 and landRuleH1 is false, so the path is
    // read as one sea zone.
    PathShares shares{std::max(landKm, 0.0), 0, 0, landKm > 0};
    (seaKind == ZoneKind::Warm ? shares.warmKm : shares.coldKm) = seaKm;
    return shares;
}

double MixedPathField(const PathShares& shares, double eLand, double eCold, double eWarm)
{
    const double seaKm = shares.SeaKm();
    const double total = shares.landKm + seaKm;
    // Only the fields of present zones enter: the others may be anything.
    double seaSum = 0;
    if (shares.coldKm > 0) seaSum += eCold * shares.coldKm;
    if (shares.warmKm > 0) seaSum += eWarm * shares.warmKm;
    if (shares.landKm == 0) return seaSum / total;
    if (seaKm == 0) return eLand * shares.landKm / total;
    const double eSea = seaSum / seaKm;
    // Example: eLand 40, eSea 80 and half the path sea give V = 2, A0 = 1 - 0.5^(2/3) ≈ 0.370, A ≈
    // 0.137 and E ≈ 45.5, which stays close to the land field.
    const double v = std::max(1.0, 1.0 + (eSea - eLand) / 40);
    const double a0 = 1 - std::pow(1 - seaKm / total, 2.0 / 3.0);
    const double a = std::pow(a0, v);
    return (1.0 - a) * eLand + a * eSea;
}

}  // namespace fsi::p1546v6
