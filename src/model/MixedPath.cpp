/*
 * Mixes the all-land and all-sea fields of one path by the sea weight A = A0^V, and checks and
 * measures stretches of sea along the line through the stations. SeaShareOf holds the part of the
 * weight that only the sea fraction fixes, so MixedField can reuse one share for several pairs of
 * fields; MixedPathField checks the sea length and returns the all-land and all-sea ends directly
 * before mixing.
 */
#include "model/MixedPath.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

namespace fsi::itu1546 {

std::string_view SeaPathCode(std::string_view timeCode, SeaType sea)
{
    if (timeCode == "50") return "S";
    return sea == SeaType::Warm ? "W" : "C";
}

SeaShare SeaShareOf(double seaFraction)
{
    SeaShare share;
    // (1 - F)^(2/3) is taken through exp and log: F = 0.5 gives 1 - 0.63, so A0 is about 0.37; F =
    // 1 gives log 0, so A0 is 1.
    share.a0 = 1.0 - std::exp(2.0 / 3.0 * std::log(1.0 - seaFraction));
    share.lnA0 = std::log(share.a0);
    return share;
}

namespace {

double WeightOfShare(const SeaShare& share, double eLand, double eSea)
{
    const double deltaE = eSea - eLand;
    // V never falls below 1, so a sea field at or below the land field leaves A = A0; a sea field
    // 20 dB above gives V = 1.5 and A = A0^1.5.
    const double v = std::max(1.0, 1.0 + deltaE / 40.0);
    return v == 1.0 ? share.a0 : std::exp(v * share.lnA0);
}

}  // namespace

double SeaWeight(double seaFraction, double eLand, double eSea)
{
    return WeightOfShare(SeaShareOf(seaFraction), eLand, eSea);
}

double MixedField(double eLand, double eSea, const SeaShare& share)
{
    const double a = WeightOfShare(share, eLand, eSea);
    return (1 - a) * eLand + a * eSea;
}

double MixedPathField(double eLand, double eSea, double seaKm, double distanceKm)
{
    if (!(seaKm >= 0 && seaKm <= distanceKm))
        throw Error("Sea share " + FormatGeneral(seaKm) + " km does not fit a path of " + FormatGeneral(distanceKm) +
                    " km");
    // The ends skip the weight: with no sea A0 is 0 and its logarithm would be minus infinity.
    if (seaKm == 0) return eLand;
    if (seaKm == distanceKm) return eSea;
    return MixedField(eLand, eSea, SeaShareOf(seaKm / distanceKm));
}

void CheckSeaStretch(double fromKm, double toKm)
{
    const auto checkBound = [](double km, const char* which) {
        // Negative positions are fine: they lie behind the wanted station,
        // where the interferer's longer paths run.
        if (!std::isfinite(km))
            throw Error(std::string("The sea stretch's ") + which + " " + FormatGeneral(km) + " is no distance");
    };
    checkBound(fromKm, "start");
    checkBound(toKm, "end");
    if (fromKm > toKm)
        throw Error("The sea stretch starts at " + FormatGeneral(fromKm) + " km, after its end at " +
                    FormatGeneral(toKm) + " km");
}

double SeaOverlapKm(double pathStartKm, double pathEndKm, double fromKm, double toKm)
{
    // Path 0 to 30 km with sea from 20 to 50 km gives min(30, 50) - max(0, 20) = 10 km; disjoint
    // ranges give a negative difference, which is clamped to 0.
    return std::max(0.0, std::min(pathEndKm, toKm) - std::max(pathStartKm, fromKm));
}

}  // namespace fsi::itu1546
