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

double SeaShareTerm(double seaFraction) { return 1.0 - std::pow(1.0 - seaFraction, 2.0 / 3.0); }

namespace {

double WeightOfShare(double a0, double eLand, double eSea)
{
    const double deltaE = eSea - eLand;
    const double v = std::max(1.0, 1.0 + deltaE / 40.0);
    return v == 1.0 ? a0 : std::pow(a0, v);  // a0^1 is a0 exactly
}

}  // namespace

double SeaWeight(double seaFraction, double eLand, double eSea)
{
    return WeightOfShare(SeaShareTerm(seaFraction), eLand, eSea);
}

double MixedField(double eLand, double eSea, double shareTerm)
{
    const double a = WeightOfShare(shareTerm, eLand, eSea);
    return (1 - a) * eLand + a * eSea;
}

double MixedPathField(double eLand, double eSea, double seaKm, double distanceKm)
{
    if (!(seaKm >= 0 && seaKm <= distanceKm))
        throw Error("Sea share " + FormatGeneral(seaKm) + " km does not fit a path of " + FormatGeneral(distanceKm) +
                    " km");
    if (seaKm == 0) return eLand;
    if (seaKm == distanceKm) return eSea;
    return MixedField(eLand, eSea, SeaShareTerm(seaKm / distanceKm));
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
    return std::max(0.0, std::min(pathEndKm, toKm) - std::max(pathStartKm, fromKm));
}

}  // namespace fsi::itu1546
