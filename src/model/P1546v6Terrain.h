#pragma once

// Corrections that need terrain information along the path (Annex 5,
// sections 11 and 13): the terrain clearance angle at the receiver and the
// tropospheric-scatter floor.

namespace fsi::p1546v6 {

// The correction for the terrain clearance angle tca (degrees, limited to
// 0.55 .. 40), eq. (31)/(32): J(nu') - J(nu) with nu' = 0.036 sqrt(f) and
// nu = 0.065 tca sqrt(f).
double ClearanceAngleCorrection(double frequencyMHz, double tcaDeg);

// The scatter angle theta_s, eq. (35): 180 d / (pi 4/3 6370) + theta_eff1 +
// theta_eff2 in degrees, at least 0.
double ScatterAngleDeg(double distanceKm, double thetaEff1Deg, double thetaEff2Deg);

// The field of tropospheric scatter, eq. (36): 24.4 - 20 log10(d) - 10 theta_s
// - L_f + 0.15 N0 + G_t with N0 = 325, L_f = 5 log10(f) - 2.5 (log10(f) - 3.3)^2
// and G_t = 10.1 (-log10(0.02 t))^0.7.
double TroposcatterField(double distanceKm, double frequencyMHz, double timePercent, double thetaEff1Deg,
                         double thetaEff2Deg);

}  // namespace fsi::p1546v6
