#pragma once

// The receiving/mobile antenna's height and surroundings (Annex 5, section
// 9): the curves hold the field at the height of the representative clutter
// R2; this is the correction to the antenna height h2 in its area.

#include <string_view>

namespace fsi::p1546v6 {

enum class ReceiverArea { Rural = 0, Suburban, Urban, DenseUrban, Sea };

// The area's name as fsi-study takes it ("Rural", "Suburban", "Urban",
// "Dense Urban", "Sea") and its usual clutter height R2 (10, 10, 15, 20, 10 m).
std::string_view AreaName(ReceiverArea area);
double UsualClutterHeightM(ReceiverArea area);

// The lowest receiving heights the Recommendation holds for: 1 m on land,
// 3 m adjacent to the sea.
inline constexpr double kMinLandH2M = 1;
inline constexpr double kMinSeaH2M = 3;

// R2', eq. (27): (1000 d R2 - 15 h1) / (1000 d - 15), at least 1 m. The
// clutter as the arriving ray sees it.
double ModifiedClutterHeightM(double distanceKm, double r2M, double h1M);

// The correction (dB) for a receiver at h2 in `area`, eq. (28) and (29):
//  - rural: K_h2 log10(h2 / 10), K_h2 = 3.2 + 6.2 log10(f), whatever R2;
//  - suburban, urban, dense urban (suburban through the urban branch, as the
//    reference implementation takes it): h2 below R2' 6.03 - J(nu), eq. (28a),
//    nu = 0.0108 sqrt(f) sqrt(h_dif theta_clut), h_dif = R2' - h2,
//    theta_clut = arctan(h_dif / 27) in degrees; else K_h2 log10(h2 / R2'),
//    eq. (28b); both less K_h2 log10(10 / R2') when R2' is below 10 m;
//  - sea, h2 >= 10 m: K_h2 log10(h2 / 10); below 10 m, eq. (29), 0 up to
//    dh2 = D06(f, h1, h2), that value from d10 = D06(f, h1, 10) on, and
//    interpolated in log10(d) between.
// `distanceKm` is the path length. Throws fsi::Error for h2 below
// kMinLandH2M on land, below kMinSeaH2M at sea, and for a path of exactly
// 15 m, where R2' is undefined.
double ReceiverHeightCorrection(double frequencyMHz, double h2M, double r2M, ReceiverArea area, double h1M,
                                double distanceKm);

// The factors of the correction that hang on the frequency alone (K_h2 and
// sqrt(f)): a profile reads the correction at every distance, and works them
// out once. The same value, bit for bit, as the form above.
struct ReceiverFrequencyTerms {
    double frequencyMHz = 0;
    double heightGain = 0;  // K_h2
    double rootFrequency = 0;
};
ReceiverFrequencyTerms ReceiverTermsAt(double frequencyMHz);
double ReceiverHeightCorrection(const ReceiverFrequencyTerms& terms, double h2M, double r2M, ReceiverArea area,
                                double h1M, double distanceKm);

// Checks h2 for the area as ReceiverHeightCorrection does.
void CheckReceiverHeight(double h2M, ReceiverArea area);

}  // namespace fsi::p1546v6
