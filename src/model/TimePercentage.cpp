/*
 * Interpolation between time percentages on the normal scale. Qi approximates the inverse
 * complementary normal distribution. TimeBracketOf uses Qi to turn a percentage into the two
 * tabulated codes around it and their weights, which TimeBracket::Apply later combines.
 */
#include "model/TimePercentage.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <cmath>

namespace fsi::itu1546 {

double Qi(double x)
{
    // The negated test also refuses NaN.
    if (!(x > 0 && x < 1))
        throw Error("Qi(" + FormatGeneral(x) + ") is undefined: its argument must lie between 0 and 1");
    // The approximation covers the lower half only; the upper half comes from the symmetry Qi(x) =
    // -Qi(1 - x).
    if (x > 0.5) return -Qi(1 - x);
    constexpr double C0 = 2.515516698, C1 = 0.802853, C2 = 0.010328;
    constexpr double D1 = 1.432788, D2 = 0.189269, D3 = 0.001308;
    const double T = std::sqrt(-2 * std::log(x));
    const double xi = ((C2 * T + C1) * T + C0) / (((D3 * T + D2) * T + D1) * T + 1);
    return T - xi;
}

void CheckTimePercentage(double timePercent)
{
    if (!(timePercent >= kMinTimePercent && timePercent <= kMaxTimePercent))
        throw Error("Percentage of time " + FormatGeneral(timePercent) +
                    " % is outside the curves: it must lie between 1 and 50 %");
}

TimeBracket TimeBracketOf(double t)
{
    CheckTimePercentage(t);
    TimeBracket b;
    if (t == 1 || t == 10 || t == 50) {
        b.infCode = b.supCode = t == 1 ? "01" : t == 10 ? "10" : "50";
        return b;
    }
    // Exactly 10 has already returned above, so t < 10 sends 1..10 to (1, 10) and 10..50 to (10,
    // 50).
    const double tInf = t < 10 ? 1 : 10;
    const double tSup = t < 10 ? 10 : 50;
    b.infCode = t < 10 ? "01" : "10";
    b.supCode = t < 10 ? "10" : "50";
    b.single = false;
    b.qInf = Qi(tInf / 100);
    b.qSup = Qi(tSup / 100);
    b.qT = Qi(t / 100);
    // For t = 5: qInf is about 2.33, qSup about 1.28 and qT about 1.64, so supWeight is about 0.65
    // and infWeight about 0.35. The two weights always add to 1.
    b.supWeight = (b.qInf - b.qT) / (b.qInf - b.qSup);
    b.infWeight = (b.qT - b.qSup) / (b.qInf - b.qSup);
    return b;
}

}  // namespace fsi::itu1546
