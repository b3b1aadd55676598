#pragma once

// The maximum field strength (Annex 5, section 2) and the 0.6 Fresnel
// clearance path length (section 18) that the low-height and low-frequency
// sea rules and the receiver-at-sea correction measure their distances by.

namespace fsi::p1546v6 {

// Free-space field for 1 kW e.r.p., eq. (2): 106.9 - 20 log10(d).
double FreeSpaceField(double distanceKm);

// The enhancement of sea paths, eq. (3): 2.38 (1 - exp(-d / 8.94)) log10(50 / t).
double SeaEnhancement(double distanceKm, double timePercent);

// The maximum of a path with `landKm` of land and `seaKm` of sea at t %:
// E_fs + E_se * seaKm / d, eq. (42); the all-land (1a) and all-sea (1b)
// maxima are its ends. The path is d = landKm + seaKm > 0 long.
double MaximumField(double timePercent, double landKm, double seaKm);

// log10(50 / t), the enhancement's factor of time, and the maximum with it
// worked out beforehand (a profile reads the maximum at every distance): the
// same value, bit for bit.
double SeaTimeFactor(double timePercent);
double MaximumField(double timePercent, double seaTimeFactor, double landKm, double seaKm);

// D06(f, h1, h2), eq. (41): the path length (km) with just 0.6 Fresnel
// clearance over a smooth Earth: Df Dh / (Df + Dh) with
// Df = 0.0000389 f h1 h2 and Dh = 4.1 (sqrt(h1) + sqrt(h2)); h1 below 0 counts
// as 0 and the result is at least 0.001 km.
double FresnelClearanceKm(double frequencyMHz, double h1M, double h2M);

}  // namespace fsi::p1546v6
