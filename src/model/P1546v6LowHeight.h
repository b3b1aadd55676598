#pragma once

// Transmitting heights h1 below 10 m (Annex 5, sections 4.2 and 4.3, case
// b): the 10 m and 20 m curves are extended downwards, over land through the
// field for h1 = 0 and the diffraction correction of a negative h1, over the
// sea through the 0.6 Fresnel clearance distances Dh1 and D20.

namespace fsi::p1546v6 {

// J(nu), eq. (12a): 6.9 + 20 log10(sqrt((nu - 0.1)^2 + 1) + nu - 0.1).
double DiffractionJ(double nu);

// The correction C_h1 of a negative h1, eq. (12): 6.03 - J(nu) with
// nu = K_nu theta_eff2, theta_eff2 = arctan(-h1 / 9000) in degrees and K_nu
// 1.35, 3.31, 6.00 for the nominal band 0, 1, 2 (100, 600, 2000 MHz);
// J is 0 for nu <= -0.7806.
double NegativeH1Correction(double h1M, int band);

// Land path, 0 <= h1 < 10 m, eq. (9): Ezero + 0.1 h1 (E10 - Ezero) with
// Ezero = E10 + 0.5 (C1020 + C_h1neg10), eq. (9a), C1020 = E10 - E20, eq. (9b).
// Below 0 m: Ezero + C_h1, eq. (12). E10 and E20 are the 10 m and 20 m curves
// at the required distance in nominal band `band`.
double LandFieldBelowTen(double e10, double e20, double h1M, int band);

// Sea path, 1 <= h1 < 10 m (the distances by FresnelClearanceKm at the
// required frequency: Dh1 = D06(f, h1, 10), D20 = D06(f, 20, 10)):
//  - Dh1 < d < D20, eq. (11b): E_Dh1 + (E_D20 - E_Dh1) log10(d / Dh1) / log10(D20 / Dh1),
//    E_D20 the 10 m to 20 m curves extrapolated in log10(h1 / 10) at D20
//    (e10AtD20, e20AtD20), E_Dh1 the maximum all-sea field at Dh1;
//  - d >= D20, eq. (11c): E' (1 - Fs) + E'' Fs with Fs = (d - D20) / d, E''
//    the land rule of eq. (9) and E' = E10 + (E20 - E10) log10(h1 / 10) / ln 2:
//    natural log where the Recommendation divides by log10 2, as the
//    reference implementation does.
// (d <= Dh1 gives the maximum field, eq. (11a), and needs no function.)
double SeaFieldBeforeD20(double e10AtD20, double e20AtD20, double eMaxAtDh1, double h1M, double distanceKm,
                         double dh1Km, double d20Km);
double SeaFieldFromD20(double e10, double e20, double h1M, double distanceKm, double d20Km, int band);

}  // namespace fsi::p1546v6
