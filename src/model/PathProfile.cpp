/*
 * Time interpolation and land-sea mixing of field strengths for one transmitter. TimedFieldProfile
 * holds one or two FieldStrengthProfile curve sets, for the tabulated percentages around t, and
 * blends them through its TimeBracket. PathProfile holds a land TimedFieldProfile and, when a sea
 * type is given, a sea one, and mixes their values for paths partly on sea. A distance bracket is
 * computed once per distance and passed to every curve set read at that distance. Methods that
 * need sea curves throw fsi::Error when the profile was built without them.
 */
#include "model/PathProfile.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>
#include <limits>

namespace fsi::itu1546 {
namespace {

std::string_view PathCode(std::string_view timeCode, std::optional<SeaType> sea)
{
    // Land curves use the fixed code "L", while a sea code depends on both the time code and the
    // sea type.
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
    // For a tabulated percentage, sup_ stays empty and At returns the inf_ value alone, matching
    // the single case of TimeBracket::Apply.
    if (!time.single) sup_.emplace(time.supCode, PathCode(time.supCode, sea), frequencyMHz, heightM);
}

double TimedFieldProfile::At(double distanceKm) const
{
    return At(distanceKm, FieldStrengthProfile::DistanceBracket(distanceKm));
}

std::vector<double> TimedFieldProfile::KnotsKm() const
{
    return sup_ ? MergedKnots(inf_.KnotsKm(), sup_->KnotsKm()) : inf_.KnotsKm();
}

void TimedFieldProfile::AppendCapKnotsKm(std::vector<double>& out) const
{
    out.insert(out.end(), inf_.CapKnotsKm().begin(), inf_.CapKnotsKm().end());
    if (sup_) out.insert(out.end(), sup_->CapKnotsKm().begin(), sup_->CapKnotsKm().end());
}

double TimedFieldProfile::ShiftKm(double km) const
{
    const double c = inf_.ShiftKm(km);
    // A shift is reported only when both curve sets agree on it; with one curve set, inf_'s value
    // passes through unchanged.
    if (!sup_ || sup_->ShiftKm(km) == c) return c;
    return std::numeric_limits<double>::quiet_NaN();
}

PathProfile::PathProfile(double timePercent, double frequencyMHz, double heightM, std::optional<SeaType> sea)
    : land_(TimeBracketOf(timePercent), std::nullopt, frequencyMHz, heightM)
{
    // Land-only profile: sea_ stays empty, so SeaAt, AtSea and At with seaKm above 0 throw, and no
    // height limit applies.
    if (!sea) return;
    CheckHeightOverSea(heightM);
    sea_.emplace(TimeBracketOf(timePercent), sea, frequencyMHz, heightM);
}

double PathProfile::SeaAt(double distanceKm, const detail::DistanceBracket& distanceBracket) const
{
    if (!sea_) throw Error("This transmitter's field was prepared for land paths only");
    return sea_->At(distanceKm, distanceBracket);
}

std::vector<double> PathProfile::KnotsKm() const
{
    return sea_ ? MergedKnots(land_.KnotsKm(), sea_->KnotsKm()) : land_.KnotsKm();
}

void PathProfile::AppendCapKnotsKm(std::vector<double>& out) const
{
    land_.AppendCapKnotsKm(out);
    if (sea_) sea_->AppendCapKnotsKm(out);
}

double PathProfile::ShiftKm(double km, bool allSea) const
{
    // allSea without sea curves falls back to the land shift.
    return allSea && sea_ ? sea_->ShiftKm(km) : land_.ShiftKm(km);
}

double PathProfile::At(double distanceKm, double seaKm) const
{
    // A path of seaKm 0 reads the land curves without computing a bracket or a share.
    if (seaKm == 0) return land_.At(distanceKm);
    if (!sea_) throw Error("This transmitter's field was prepared for land paths only");
    // Up to four curve sets at the same distance: its bracket is found once.
    const detail::DistanceBracket bracket = FieldStrengthProfile::DistanceBracket(distanceKm);
    // An all-sea path gets a default SeaShare, which AtSea never reads because it returns the pure
    // sea value first.
    const bool mixed = seaKm != distanceKm;
    return At(distanceKm, seaKm, bracket, mixed ? SeaShareOf(seaKm / distanceKm) : SeaShare{});
}

double PathProfile::AtSea(double distanceKm, double seaKm, const detail::DistanceBracket& bracket,
                          const SeaShare& share) const
{
    if (!sea_) throw Error("This transmitter's field was prepared for land paths only");
    if (seaKm == distanceKm) return sea_->At(distanceKm, bracket);
    if (!(seaKm > 0 && seaKm < distanceKm)) MixedPathField(0, 0, seaKm, distanceKm);  // throws, naming the share
    // Land and sea are each read at the shared bracket, already interpolated in time, and then
    // mixed by the precomputed share.
    return MixedField(land_.At(distanceKm, bracket), sea_->At(distanceKm, bracket), share);
}

double FieldStrengthOnPath(double timePercent, std::optional<SeaType> sea, double frequencyMHz, double heightM,
                           double distanceKm, double seaKm)
{
    // A whole profile is built on each call, so repeated reads for one transmitter cost less
    // through a kept PathProfile.
    return PathProfile(timePercent, frequencyMHz, heightM, sea).At(distanceKm, seaKm);
}

}  // namespace fsi::itu1546
