/*
 * Combines values already read off the 10 m and 20 m curves into fields for h1 below 10 m. The
 * caller supplies E10, E20, the maximum field and the Fresnel distances. The sea rule from D20 on
 * reuses the land rule, and both land cases share Ezero, whose C_h1 at -10 m is worked out once
 * per band.
 */
#include "model/P1546v6LowHeight.h"

#include <array>
#include <cmath>
#include <numbers>

namespace fsi::p1546v6 {
namespace {

constexpr std::array<double, 3> kNuFactors = {1.35, 3.31, 6.0};
constexpr double kJThreshold = -0.7806;  // J(nu) is 0 at and below

double AtanDegrees(double x) { return std::atan(x) * 180.0 / std::numbers::pi; }

}  // namespace

double DiffractionJ(double nu) { return 6.9 + 20.0 * std::log10(std::sqrt((nu - 0.1) * (nu - 0.1) + 1) + nu - 0.1); }

double NegativeH1Correction(double h1M, int band)
{
    // Below 0 m, -h1 / 9000 is positive, so nu grows with the depth; at h1 = 0, nu is 0 and J(0)
    // is about 6.03, so the correction is near 0.
    const double nu = kNuFactors[band] * AtanDegrees(-h1M / 9000.0);
    return 6.03 - (nu > kJThreshold ? DiffractionJ(nu) : 0.0);
}

namespace {

// C_h1 at -10 m of eq. (9a) is a constant of each band, read by every land
// field below 10 m: worked out at the first.
double CorrectionAtMinus10(int band)
{
    // A function-local static, filled on the first call only.
    static const std::array<double, 3> corrections = {NegativeH1Correction(-10, 0), NegativeH1Correction(-10, 1),
                                                      NegativeH1Correction(-10, 2)};
    return corrections[band];
}

double Ezero(double e10, double e20, int band) { return e10 + 0.5 * ((e10 - e20) + CorrectionAtMinus10(band)); }

}  // namespace

double LandFieldBelowTen(double e10, double e20, double h1M, int band)
{
    const double ezero = Ezero(e10, e20, band);
    // At 0 m this gives Ezero and at 10 m E10, so it meets the 10 m curve.
    if (h1M >= 0) return ezero + 0.1 * h1M * (e10 - ezero);
    return ezero + NegativeH1Correction(h1M, band);
}

double SeaFieldBeforeD20(double e10AtD20, double e20AtD20, double eMaxAtDh1, double h1M, double distanceKm,
                         double dh1Km, double d20Km)
{
    // For h1 below 10 m, log10(h1 / 10) is negative, so the curves are extrapolated: h1 = 5 gives
    // a factor of -1, so E_D20 = 2 E10 - E20.
    const double eD20 = e10AtD20 + (e20AtD20 - e10AtD20) * std::log10(h1M / 10.0) / std::log10(2.0);
    return eMaxAtDh1 + (eD20 - eMaxAtDh1) * std::log10(distanceKm / dh1Km) / std::log10(d20Km / dh1Km);
}

double SeaFieldFromD20(double e10, double e20, double h1M, double distanceKm, double d20Km, int band)
{
    const double e1 = e10 + (e20 - e10) * std::log10(h1M / 10.0) / std::log(2.0);
    const double e2 = LandFieldBelowTen(e10, e20, h1M, band);
    // Fs is 0 at D20 and tends to 1 far beyond it, so the field moves from E' towards the land
    // rule; d = 2 D20 gives Fs = 0.5.
    const double fs = (distanceKm - d20Km) / distanceKm;
    return e1 * (1.0 - fs) + e2 * fs;
}

}  // namespace fsi::p1546v6
