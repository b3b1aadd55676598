#pragma once

// Corrections that depend on the two terminals rather than on the curves
// (Annex 5, sections 10, 14, 15 and 17): clutter around the transmitter, the
// difference in height between the antennas, paths shorter than 1 km, and
// the conversion to basic transmission loss.

#include <optional>

namespace fsi::p1546v6 {

// Paths up to this length (km) are free space at the slope distance, eq. (38).
inline constexpr double kFreeSpaceKm = 0.04;

// Terrain heights above sea level at the two terminals (m), when known.
struct TerminalHeights {
    double transmitterM = 0;
    double receiverM = 0;
};

// The correction for clutter of height R1 around a transmitter at ha above
// ground, eq. (30): -J(nu) with nu = +-0.0108 sqrt(f) sqrt(h_dif1 theta_clut),
// h_dif1 = ha - R1, theta_clut = arctan(h_dif1 / 27) in degrees, nu positive
// when R1 >= ha; 0 for nu <= -0.7806 (an antenna well clear of its clutter).
double TransmitterClutterCorrection(double frequencyMHz, double haM, double r1M);

// The slope distance, eq. (37a/b): sqrt(d^2 + 10^-6 dh^2) km, dh the
// difference of the antennas' heights, above sea level when the terminal
// terrain heights are known, else above ground.
double SlopeDistanceKm(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain);

// 20 log10(d / d_slope), eq. (37): never positive.
double SlopeCorrection(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain);

// A path shorter than 1 km, eq. (38): up to kFreeSpaceKm the free-space
// field at the slope distance (`fieldAt1Km` unused); from there to 1 km
// interpolated in log10(slope distance) between that and `fieldAt1Km`, the
// field the steps give at 1 km.
double ShortPathField(double distanceKm, double haM, double h2M, const std::optional<TerminalHeights>& terrain,
                      double fieldAt1Km);

// Basic transmission loss (dB) of a field strength for 1 kW e.r.p., eq. (40):
// 139.3 - E + 20 log10(f).
double BasicTransmissionLoss(double fieldDbuv, double frequencyMHz);

}  // namespace fsi::p1546v6
