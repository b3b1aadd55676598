#pragma once

// One transmitter's field strength for any time percentage between 1 and
// 50 % over land, sea or a path that is partly both. Time first, then the
// land-sea mix: E_land and E_sea are each interpolated in time before they
// are mixed. Like FieldStrengthProfile, the brackets are worked out once per
// transmitter, so a table column costs one profile.

#include "model/MixedPath.h"
#include "model/TimePercentage.h"
#include "model/Itu1546.h"

#include <optional>
#include <vector>

namespace fsi::itu1546 {

// The field of one kind of path (all land, or all sea of one type) at one
// time percentage.
class TimedFieldProfile {
public:
    // `sea` empty: land curves. Throws fsi::Error as FieldStrengthProfile does.
    TimedFieldProfile(const TimeBracket& time, std::optional<SeaType> sea, double frequencyMHz, double heightM);

    double At(double distanceKm) const;
    // The same with the distance bracket shared with other profiles.
    double At(double distanceKm, const detail::LogStep& distanceBracket) const;

    // As FieldStrengthProfile's: a blend of two curves with the same knots,
    // weights between 0 and 1, keeps both properties.
    std::vector<double> KnotsKm() const { return inf_.KnotsKm(); }
    bool FallsWithDistance() const { return inf_.FallsWithDistance() && (!sup_ || sup_->FallsWithDistance()); }

private:
    TimeBracket time_;
    FieldStrengthProfile inf_;
    std::optional<FieldStrengthProfile> sup_;
};

class PathProfile {
public:
    // `sea`: the sea type when some path of this transmitter crosses the sea,
    // empty when all its paths are land. With sea, a height below 10 m is
    // refused (the low-antenna rule is a land rule). Throws fsi::Error for t
    // outside 1..50 % and whatever FieldStrengthProfile refuses.
    PathProfile(double timePercent, double frequencyMHz, double heightM, std::optional<SeaType> sea);

    // `seaKm` of the `distanceKm` path are sea (0..distanceKm). With no sea
    // it is FieldStrengthProfile's value bit for bit at 1, 10 and 50 %.
    double At(double distanceKm, double seaKm = 0) const;

    // The knots of the land and the sea curves (see FieldStrengthProfile).
    std::vector<double> KnotsKm() const;
    // Whether the value never rises with the distance: the land-sea mix is
    // not known to keep that, so a profile with sea answers false.
    bool FallsWithDistance() const { return !sea_ && land_.FallsWithDistance(); }

private:
    TimedFieldProfile land_;
    std::optional<TimedFieldProfile> sea_;
};

// PathProfile(...).At(distanceKm, seaKm) in one call.
double FieldStrengthOnPath(double timePercent, std::optional<SeaType> sea, double frequencyMHz, double heightM,
                           double distanceKm, double seaKm);

}  // namespace fsi::itu1546
