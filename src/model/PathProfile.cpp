#include "model/PathProfile.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>

namespace fsi::itu1546 {
namespace {

std::string_view PathCode(std::string_view timeCode, std::optional<SeaType> sea)
{
    return sea ? SeaPathCode(timeCode, *sea) : std::string_view("L");
}

void CheckHeightOverSea(double heightM)
{
    if (heightM < 10)
        throw Error("Antenna height " + FormatGeneral(heightM) +
                    " m is below 10 m, which the model supports on all-land paths only: this path crosses the sea");
}

}  // namespace

TimedFieldProfile::TimedFieldProfile(const TimeBracket& time, std::optional<SeaType> sea, double frequencyMHz,
                                     double heightM)
    : time_(time), inf_(time.infCode, PathCode(time.infCode, sea), frequencyMHz, heightM)
{
    if (!time.single) sup_.emplace(time.supCode, PathCode(time.supCode, sea), frequencyMHz, heightM);
}

double TimedFieldProfile::At(double distanceKm) const
{
    const double eInf = inf_.At(distanceKm);
    return sup_ ? time_.Apply(eInf, sup_->At(distanceKm)) : eInf;
}

PathProfile::PathProfile(double timePercent, double frequencyMHz, double heightM, std::optional<SeaType> sea)
    : land_(TimeBracketOf(timePercent), std::nullopt, frequencyMHz, heightM)
{
    if (!sea) return;
    CheckHeightOverSea(heightM);
    sea_.emplace(TimeBracketOf(timePercent), sea, frequencyMHz, heightM);
}

double TimedFieldProfile::At(double distanceKm, const detail::LogStep& distanceBracket) const
{
    const double eInf = inf_.At(distanceKm, distanceBracket);
    return sup_ ? time_.Apply(eInf, sup_->At(distanceKm, distanceBracket)) : eInf;
}

std::vector<double> PathProfile::KnotsKm() const
{
    std::vector<double> knots = land_.KnotsKm();
    if (!sea_) return knots;
    const std::vector<double> sea = sea_->KnotsKm();
    knots.insert(knots.end(), sea.begin(), sea.end());
    std::sort(knots.begin(), knots.end());
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    return knots;
}

double PathProfile::At(double distanceKm, double seaKm) const
{
    if (seaKm == 0) return land_.At(distanceKm);
    if (!sea_) throw Error("This transmitter's field was prepared for land paths only");
    // Up to four curve sets at the same distance: its bracket is found once.
    const detail::LogStep bracket = FieldStrengthProfile::DistanceBracket(distanceKm);
    if (seaKm == distanceKm) return sea_->At(distanceKm, bracket);
    return MixedPathField(land_.At(distanceKm, bracket), sea_->At(distanceKm, bracket), seaKm, distanceKm);
}

double FieldStrengthOnPath(double timePercent, std::optional<SeaType> sea, double frequencyMHz, double heightM,
                           double distanceKm, double seaKm)
{
    return PathProfile(timePercent, frequencyMHz, heightM, sea).At(distanceKm, seaKm);
}

}  // namespace fsi::itu1546
