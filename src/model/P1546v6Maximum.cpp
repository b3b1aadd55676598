/*
 * Computes the upper bound on field strength for a path with a given split of land and sea, and
 * the path length with just 0.6 Fresnel clearance. The bound is the free-space field plus the sea
 * enhancement, scaled by the sea fraction of the path. Callers that read many distances can pass
 * log10(50 / t) in once, and the three-argument MaximumField derives it and forwards.
 */
#include "model/P1546v6Maximum.h"

#include <algorithm>
#include <cmath>

namespace fsi::p1546v6 {

// At 1 km the log term is 0, so the field is 106.9 dB; each tenfold distance takes off 20 dB, so
// 10 km gives 86.9.
double FreeSpaceField(double distanceKm) { return 106.9 - 20 * std::log10(distanceKm); }

namespace {

double EnhancementWith(double distanceKm, double seaTimeFactor)
{
    return 2.38 * (1.0 - std::exp(-distanceKm / 8.94)) * seaTimeFactor;
}

}  // namespace

double SeaTimeFactor(double timePercent) { return std::log10(50.0 / timePercent); }

double SeaEnhancement(double distanceKm, double timePercent)
{
    return EnhancementWith(distanceKm, SeaTimeFactor(timePercent));
}

double MaximumField(double timePercent, double seaTimeFactor, double landKm, double seaKm)
{
    const double d = landKm + seaKm;
    // At 50 % log10(50 / t) is 0: no sea term, and no exp() to pay for.
    if (seaKm == 0 || timePercent == 50) return FreeSpaceField(d);
    // The enhancement is taken at the full length d and weighted by seaKm / d: 30 km of land and
    // 10 km of sea add a quarter of the all-sea enhancement at 40 km.
    return FreeSpaceField(d) + seaKm * EnhancementWith(d, seaTimeFactor) / d;
}

double MaximumField(double timePercent, double landKm, double seaKm)
{
    return MaximumField(timePercent, SeaTimeFactor(timePercent), landKm, seaKm);
}

double FresnelClearanceKm(double frequencyMHz, double h1M, double h2M)
{
    // A negative h1 is clamped so sqrt stays defined; with h1 at 0, Df is 0 and the result drops
    // to the 0.001 km floor.
    const double h1 = std::max(h1M, 0.0);
    const double df = 0.0000389 * frequencyMHz * h1 * h2M;
    const double dh = 4.1 * (std::sqrt(h1) + std::sqrt(h2M));
    return std::max(df * dh / (df + dh), 0.001);
}

}  // namespace fsi::p1546v6
