/*
 * Computes the receiving antenna's height correction in dB for its area. ReceiverHeightCorrection
 * first checks h2 against the area's lowest height, then picks a branch. Rural takes K_h2 log10(h2
 * / 10). Sea goes through SeaCorrection. Every other area goes through UrbanCorrection, fed the
 * modified clutter height R2'. ReceiverTermsAt works out the frequency-only factors once, so a
 * caller can reuse them across many distances; the frequency form rebuilds them on every call.
 */
#include "model/P1546v6Receiver.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/P1546v6LowHeight.h"
#include "model/P1546v6Maximum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fsi::p1546v6 {
namespace {

// K_h2, e.g. 100 MHz gives 3.2 + 6.2 * 2 = 15.6.
double HeightGainFactor(double frequencyMHz) { return 3.2 + 6.2 * std::log10(frequencyMHz); }

double UrbanCorrection(const ReceiverFrequencyTerms& terms, double h2M, double r2PrimeM)
{
    const double kh2 = terms.heightGain;
    double correction;
    if (h2M < r2PrimeM) {
        const double hDif = r2PrimeM - h2M;
        // The clutter angle is taken in degrees, not radians, before it enters nu.
        const double thetaClut = std::atan(hDif / 27.0) * 180.0 / std::numbers::pi;
        const double nu = 0.0108 * terms.rootFrequency * std::sqrt(hDif * thetaClut);
        correction = 6.03 - DiffractionJ(nu);
    } else {
        correction = kh2 * std::log10(h2M / r2PrimeM);
    }
    // Applies on either branch whenever R2' is below 10 m, so it stacks on the diffraction term
    // too.
    if (r2PrimeM < 10) correction -= kh2 * std::log10(10.0 / r2PrimeM);
    return correction;
}

double SeaCorrection(const ReceiverFrequencyTerms& terms, double h2M, double h1M, double distanceKm)
{
    const double frequencyMHz = terms.frequencyMHz;
    const double c10 = terms.heightGain * std::log10(h2M / 10.0);
    if (h2M >= 10) return c10;
    const double d10 = FresnelClearanceKm(frequencyMHz, h1M, 10);
    // From d10 on, or at any distance when h2 is at least 10 m, the full c10 holds.
    if (distanceKm >= d10) return c10;
    const double dh2 = FresnelClearanceKm(frequencyMHz, h1M, h2M);
    if (distanceKm <= dh2) return 0.0;
    // Interpolates in log10(d) between 0 at dh2 and c10 at d10.
    return c10 * std::log10(distanceKm / dh2) / std::log10(d10 / dh2);
}

}  // namespace

std::string_view AreaName(ReceiverArea area)
{
    switch (area) {
        case ReceiverArea::Rural: return "Rural";
        case ReceiverArea::Suburban: return "Suburban";
        case ReceiverArea::Urban: return "Urban";
        case ReceiverArea::DenseUrban: return "Dense Urban";
        case ReceiverArea::Sea: return "Sea";
    }
    // Reached only for values outside the listed enumerators.
    return "";
}

double UsualClutterHeightM(ReceiverArea area)
{
    switch (area) {
        case ReceiverArea::Urban: return 15;
        case ReceiverArea::DenseUrban: return 20;
        default: return 10;
    }
}

double ModifiedClutterHeightM(double distanceKm, double r2M, double h1M)
{
    const double denominator = 1000.0 * distanceKm - 15.0;
    if (denominator == 0)
        throw Error("The receiver's clutter correction has no value for a path of 15 m: choose another distance");
    // With d = 1 km, R2 = 20 m, h1 = 50 m: (20000 - 750) / 985 ≈ 19.54 m; results below 1 m are
    // raised to 1.
    return std::max((1000.0 * distanceKm * r2M - 15.0 * h1M) / denominator, 1.0);
}

void CheckReceiverHeight(double h2M, ReceiverArea area)
{
    const bool sea = area == ReceiverArea::Sea;
    const double lowest = sea ? kMinSeaH2M : kMinLandH2M;
    // Written as a negation so a NaN height also throws.
    if (!(h2M >= lowest))
        throw Error("The receiving antenna height " + FormatGeneral(h2M) + " m is below " + FormatGeneral(lowest) +
                    (sea ? " m, the lowest the model holds for adjacent to the sea"
                         : " m, the lowest the model holds for on land"));
}

ReceiverFrequencyTerms ReceiverTermsAt(double frequencyMHz)
{
    return {frequencyMHz, HeightGainFactor(frequencyMHz), std::sqrt(frequencyMHz)};
}

double ReceiverHeightCorrection(const ReceiverFrequencyTerms& terms, double h2M, double r2M, ReceiverArea area,
                                double h1M, double distanceKm)
{
    CheckReceiverHeight(h2M, area);
    switch (area) {
        case ReceiverArea::Rural: return terms.heightGain * std::log10(h2M / 10.0);
        case ReceiverArea::Sea: return SeaCorrection(terms, h2M, h1M, distanceKm);
        // Suburban, Urban and DenseUrban all take this branch.
        default: return UrbanCorrection(terms, h2M, ModifiedClutterHeightM(distanceKm, r2M, h1M));
    }
}

double ReceiverHeightCorrection(double frequencyMHz, double h2M, double r2M, ReceiverArea area, double h1M,
                                double distanceKm)
{
    return ReceiverHeightCorrection(ReceiverTermsAt(frequencyMHz), h2M, r2M, area, h1M, distanceKm);
}

}  // namespace fsi::p1546v6
