#pragma once

// Field strengths for any percentage of the time between 1 and 50 %: the
// curves exist for 1, 10 and 50 % only, and in between the Recommendation
// interpolates on the scale of the normal distribution, through Qi.

#include <string_view>

namespace fsi::itu1546 {

inline constexpr double kMinTimePercent = 1;
inline constexpr double kMaxTimePercent = 50;

// Inverse complementary cumulative normal distribution, by the
// Recommendation's rational approximation, good to about 5e-4 (Qi(0.5) is
// about 1e-9, not 0). 0 < x < 1; throws fsi::Error otherwise.
double Qi(double x);

// Throws fsi::Error unless 1 <= timePercent <= 50.
void CheckTimePercentage(double timePercent);

// Where a time percentage lies among the tabulated ones and how the two
// tabulated values on either side are weighed.
struct TimeBracket {
    std::string_view infCode;  // time code of t_inf ("01", "10" or "50")
    std::string_view supCode;  // time code of t_sup
    bool single = true;        // t is tabulated: infCode alone, no interpolation
    double qInf = 0;           // Qi(t_inf / 100)
    double qSup = 0;           // Qi(t_sup / 100)
    double qT = 0;             // Qi(t / 100)
    double supWeight = 0;      // (Q_inf - Q_t) / (Q_inf - Q_sup)
    double infWeight = 1;      // (Q_t - Q_sup) / (Q_inf - Q_sup)

    // E = E_sup (Q_inf - Q_t) / (Q_inf - Q_sup) + E_inf (Q_t - Q_sup) / (Q_inf - Q_sup),
    // with the two quotients worked out once; eInf alone when `single`.
    double Apply(double eInf, double eSup) const { return single ? eInf : eSup * supWeight + eInf * infWeight; }
};

// (t_inf, t_sup) = (1, 10) below 10 %, (10, 50) above. Checks the range.
TimeBracket TimeBracketOf(double timePercent);

}  // namespace fsi::itu1546
