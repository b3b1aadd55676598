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

    // Both tabulated percentages read at one distance bracket.
    double At(double distanceKm) const;
    // The same with the distance bracket shared with other profiles.
    double At(double distanceKm, const detail::DistanceBracket& distanceBracket) const
    {
        const double eInf = inf_.At(distanceKm, distanceBracket);
        return sup_ ? time_.Apply(eInf, sup_->At(distanceKm, distanceBracket)) : eInf;
    }

    // As FieldStrengthProfile's, for the blend of the two tabulated
    // percentages (weights between 0 and 1): the knots of both, and the
    // shift c where both have the same (NaN where they differ, so that the
    // blend has no such form).
    std::vector<double> KnotsKm() const;
    double ShiftKm(double km) const;
    bool FallsWithDistance() const { return inf_.FallsWithDistance() && (!sup_ || sup_->FallsWithDistance()); }
    // The knots in parts, as FieldStrengthProfile gives them: the curves'
    // (the same for both percentages), and the maximum's appended to `out`.
    std::vector<double> CurveKnotsKm() const { return inf_.CurveKnotsKm(); }
    void AppendCapKnotsKm(std::vector<double>& out) const;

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
    // The same with the bracket of `distanceKm` and, for a path partly on the
    // sea, SeaShareOf(seaKm / distanceKm) given: several profiles of one
    // path share them. The bracket must be FieldStrengthProfile::DistanceBracket's.
    double At(double distanceKm, double seaKm, const detail::DistanceBracket& distanceBracket,
              const SeaShare& share) const
    {
        return seaKm == 0 ? land_.At(distanceKm, distanceBracket) : AtSea(distanceKm, seaKm, distanceBracket, share);
    }

    // The all-land and the all-sea field at a distance, whatever the share
    // of sea, with the bracket of `distanceKm`; SeaAt needs the sea curves.
    double LandAt(double distanceKm, const detail::DistanceBracket& distanceBracket) const
    {
        return land_.At(distanceKm, distanceBracket);
    }
    double SeaAt(double distanceKm, const detail::DistanceBracket& distanceBracket) const;
    bool HasSea() const { return sea_.has_value(); }

    // The knots of the land and the sea curves (see FieldStrengthProfile).
    std::vector<double> KnotsKm() const;
    // The same in parts: the curves' (the same for land and sea), and the
    // maximum's appended to `out` (unsorted).
    std::vector<double> CurveKnotsKm() const { return land_.CurveKnotsKm(); }
    void AppendCapKnotsKm(std::vector<double>& out) const;
    // The shift c (see FieldStrengthProfile::ShiftKm) of the land curves, or
    // of the sea curves for a path `allSea`; a path partly on the sea has no
    // such form.
    double ShiftKm(double km, bool allSea) const;
    // Whether the value never rises with the distance: the land-sea mix is
    // not known to keep that, so a profile with sea answers false.
    bool FallsWithDistance() const { return !sea_ && land_.FallsWithDistance(); }
    // Whether the all-land field and the all-sea one (when there are sea
    // curves) each never rise with the distance: a mix of the two then stays
    // above the smaller of them, which never rises either.
    bool PartsFallWithDistance() const { return land_.FallsWithDistance() && (!sea_ || sea_->FallsWithDistance()); }

private:
    double AtSea(double distanceKm, double seaKm, const detail::DistanceBracket& distanceBracket,
                 const SeaShare& share) const;

    TimedFieldProfile land_;
    std::optional<TimedFieldProfile> sea_;
};

// PathProfile(...).At(distanceKm, seaKm) in one call.
double FieldStrengthOnPath(double timePercent, std::optional<SeaType> sea, double frequencyMHz, double heightM,
                           double distanceKm, double seaKm);

}  // namespace fsi::itu1546
