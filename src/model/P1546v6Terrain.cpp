/*
 * Terrain-path corrections as free functions: a clearance-angle correction built as the difference
 * of two DiffractionJ values, and a tropospheric-scatter field whose scatter angle comes from
 * ScatterAngleDeg.
 */
#include "model/P1546v6Terrain.h"

#include "model/P1546v6LowHeight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fsi::p1546v6 {

double ClearanceAngleCorrection(double frequencyMHz, double tcaDeg)
{
    // The angle is clamped before use, so angles outside 0.55 to 40 degrees get the correction of
    // the nearest end.
    const double tca = std::clamp(tcaDeg, 0.55, 40.0);
    const double nuPrime = 0.036 * std::sqrt(frequencyMHz);
    const double nu = 0.065 * tca * std::sqrt(frequencyMHz);
    return DiffractionJ(nuPrime) - DiffractionJ(nu);
}

double ScatterAngleDeg(double distanceKm, double thetaEff1Deg, double thetaEff2Deg)
{
    // This is the angle the distance subtends on an earth of effective radius 4/3 of 6370 km, in
    // degrees. For example, 100 km gives about 0.67 degrees before the terminal angles are added.
    const double theta = 180.0 * distanceKm / std::numbers::pi / 4.0 * 3.0 / 6370.0 + thetaEff1Deg + thetaEff2Deg;
    return std::max(theta, 0.0);
}

double TroposcatterField(double distanceKm, double frequencyMHz, double timePercent, double thetaEff1Deg,
                         double thetaEff2Deg)
{
    const double thetaS = ScatterAngleDeg(distanceKm, thetaEff1Deg, thetaEff2Deg);
    const double logF = std::log10(frequencyMHz);
    const double lossF = 5.0 * logF - 2.5 * (logF - 3.3) * (logF - 3.3);
    // For t up to 50, the log's argument 0.02 t is at most 1, so its negative is never below 0 and
    // the power is defined; at t = 50 the gain is 0.
    const double gainT = 10.1 * std::pow(-std::log10(0.02 * timePercent), 0.7);
    return 24.4 - 20.0 * std::log10(distanceKm) - 10.0 * thetaS - lossF + 0.15 * 325.0 + gainT;
}

}  // namespace fsi::p1546v6
