/*
 * Corrections that depend on the two terminals, each a free function of plain numbers: a
 * diffraction loss for clutter around the transmitter, a slope-distance correction for antennas at
 * different heights, the field on paths shorter than 1 km, and the conversion from field strength
 * to basic transmission loss. ShortPathField builds on SlopeDistanceKm. DiffractionJ and
 * FreeSpaceField come from the included modules.
 */
#include "model/P1546v6Terminals.h"

#include "model/P1546v6LowHeight.h"
#include "model/P1546v6Maximum.h"

#include <cmath>
#include <numbers>

namespace fsi::p1546v6 {

double TransmitterClutterCorrection(double frequencyMHz, double haM, double r1M)
{
    const double hDif = haM - r1M;
    const double thetaClut = std::atan(hDif / 27.0) * 180.0 / std::numbers::pi;
    const double magnitude = 0.0108 * std::sqrt(frequencyMHz) * std::sqrt(hDif * thetaClut);
    // The sign records which side of the clutter the antenna is on. With haM 10 and r1M 20, hDif
    // is -10 and thetaClut is about -20.3 degrees, so the product under the root stays positive,
    // and nu is positive because the clutter is the taller.
    const double nu = r1M >= haM ? magnitude : -magnitude;
    return nu > -0.7806 ? -DiffractionJ(nu) : 0.0;
}

double SlopeDistanceKm(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain)
{
    // Without terrain heights, the antennas' heights above ground are used. The sign of dh does
    // not matter, since it is squared.
    const double dh = terrain ? (haM + terrain->transmitterM) - (h2M + terrain->receiverM) : haM - h2M;
    return std::sqrt(distanceKm * distanceKm + 1e-6 * dh * dh);
}

double SlopeCorrection(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain)
{
    // The slope distance is never below distanceKm, so the ratio is at most 1; equal heights give
    // exactly 0.
    return 20.0 * std::log10(distanceKm / SlopeDistanceKm(distanceKm, haM, h2M, terrain));
}

double ShortPathField(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain,
                      double fieldAt1Km)
{
    const double slope = SlopeDistanceKm(distanceKm, haM, h2M, terrain);
    // Up to kFreeSpaceKm, fieldAt1Km plays no part, and the free-space value is taken at the slope
    // distance rather than the ground distance.
    if (distanceKm <= kFreeSpaceKm) return FreeSpaceField(slope);
    const double slopeInf = SlopeDistanceKm(kFreeSpaceKm, haM, h2M, terrain);
    const double slopeSup = SlopeDistanceKm(1, haM, h2M, terrain);
    const double eInf = FreeSpaceField(slopeInf);
    // At slope == slopeInf this gives eInf, and at slope == slopeSup it gives fieldAt1Km, so the
    // short-path field meets both ends without a jump.
    return eInf + (fieldAt1Km - eInf) * std::log10(slope / slopeInf) / std::log10(slopeSup / slopeInf);
}

double BasicTransmissionLoss(double fieldDbuv, double frequencyMHz)
{
    return 139.3 - fieldDbuv + 20 * std::log10(frequencyMHz);
}

}  // namespace fsi::p1546v6
