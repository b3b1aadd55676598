#pragma once

// The field strength one station gives along the line, as the field-strength
// table's columns hold it before rounding: e.r.p. in dBkW + curve value for
// 1 kW + reception-type correction, in dBuV/m. The protection ratio is not
// in it. The table, the ranges and everything else that needs a station's
// field at some distance go through here, so that they cannot disagree.

#include "model/PathProfile.h"

#include <optional>

#include <vector>

namespace fsi {

struct StudyParameters;

// Where a station's paths run on the line through both stations, and the
// sea on that line. Positions are km from the wanted station towards the
// interferer. A station at `positionKm` looking `towardsHigher` has the path
// [position, position + x] to a point x km away, otherwise [position - x,
// position]; x may reach past the other station.
struct StationPath {
    double positionKm = 0;
    bool towardsHigher = true;
    double seaFromKm = 0;
    double seaToKm = 0;  // seaFromKm == seaToKm: no sea
    itu1546::SeaType seaType = itu1546::SeaType::Cold;

    bool HasSea() const { return seaToKm > seaFromKm; }
    // Whether some path of this station, however long, has a share of sea.
    bool CanReachSea() const;
    // km of sea on the path to the point `distanceKm` away.
    double SeaKm(double distanceKm) const;
};

class StationField {
public:
    // All-land paths, 50 % and 1 % of the time.
    StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb);
    // The "tropo" values at `tropoTimePercent` (1..50) and paths as `path`
    // gives them.
    StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb, double tropoTimePercent,
                 const StationPath& path);

    // At `distanceKm` (> 0) from the station, 50 % of the time.
    double Steady(double distanceKm) const;
    // The same at the time percentage of the "tropo" columns.
    double Tropo(double distanceKm) const;

    struct Pair {
        double steady;
        double tropo;
    };
    // Steady and Tropo at one distance, bit for bit, sharing what they can:
    // the distance bracket, the share of sea and the mixed rule's A0.
    Pair SteadyAndTropo(double distanceKm) const;

    // Where Steady and Tropo lie at a distance without the mixed rule: a path
    // partly on the sea weighs its all-land and its all-sea field by 0..1, so
    // the field lies between the two. Without sea curves the bounds are
    // Steady and Tropo themselves.
    struct Bounds {
        double steadyLow;
        double steadyHigh;
        double tropoLow;
        double tropoHigh;
    };
    Bounds BoundsAt(double distanceKm) const;

    // The distances (km, ascending) between which both Steady and Tropo
    // rise or fall but never both (see FieldStrengthProfile::KnotsKm). The
    // ranges rely on it to find the first crossing without a fine scan, so
    // any new way of computing the field must keep it true. Made once, by
    // the constructor.
    const std::vector<double>& KnotsKm() const { return knots_; }

    // Between two neighbouring knots x0 < x1 both Steady and Tropo are
    // a + b ln(d + c) (with their own a and b): c, or NaN where they are not
    // of that form (a path partly on the sea, time curves that differ).
    double ShiftKm(double x0, double x1) const;

    // True when neither Steady nor Tropo ever rises with the distance. The
    // ranges then find a crossing by bisection alone, so a new way of
    // computing the field must answer false unless it knows this holds.
    bool FallsWithDistance() const;
    // True when the all-land and the all-sea fields Bounds weighs each never
    // rise with the distance: the bounds then never rise either.
    bool BoundsFallWithDistance() const { return boundsFall_; }

private:
    double erpDb_;
    double correctionDb_;
    StationPath path_;
    itu1546::PathProfile steady_;
    itu1546::PathProfile tropo_;
    bool falls_ = true;
    bool boundsFall_ = true;
    std::vector<double> knots_;
};

// The two stations of a study. They read the derived parameters, the
// converted heights (WantedHeightM, InterfererHeightM) and the parsed time
// and sea inputs (ParsePathAndTime), so those must have been converted
// before. Throw fsi::Error as the model does.
StationField WantedField(const StudyParameters& p);
StationField InterfererField(const StudyParameters& p);

}  // namespace fsi
