#pragma once

// One station's field along the line by P.1546-6: what StationField gives for
// a P.1546-6 study. Steady at 50 % of the time, "tropo" at the study's time
// percentage, both at the station's percentage of locations, for the
// study's receiver; the e.r.p. added, no reception-type correction.

#include "model/P1546v6Profile.h"
#include "study/StationPath.h"

#include <optional>
#include <utility>
#include <vector>

namespace fsi {

class ShapeCache;
struct StudyLine;
struct StationSite;

class Edition6Field {
public:
    // Throws fsi::Error for inputs outside the model. `shapes`, when given,
    // keeps the profiles' shapes for other fields of the same inputs; it
    // must outlive this field.
    Edition6Field(const StudyLine& line, const StationSite& site, ShapeCache* shapes = nullptr);

    struct Pair {
        double steady;
        double tropo;
    };
    // At `distanceKm` (> 0) from the station. Throws fsi::Error where the
    // model has no value (a sea path with h1 below 0 m).
    Pair SteadyAndTropo(double distanceKm) const;
    double Steady(double distanceKm) const;
    double Tropo(double distanceKm) const;

    // The knots of both profiles (each over land and, when a path can reach
    // the sea, over the sea) and the distances where the paths start or stop
    // crossing the sea: between two neighbours each field rises or falls but
    // never both. From kNearestSearchedKm on (StationField.h), as the falls
    // below: nearer, no search looks. Worked out at the first call: a table
    // needs none.
    const std::vector<double>& KnotsKm() const { return Shape().knotsKm; }
    // True when neither field rises with the distance on any path it has.
    bool FallsWithDistance() const { return Shape().falls; }
    // The same for the steady field alone: all a wanted station's ranges
    // read of it, for half the profiles' shapes.
    const std::vector<double>& SteadyKnotsKm() const { return SteadyShape().knotsKm; }
    bool SteadyFallsWithDistance() const { return SteadyShape().falls; }

private:
    // A profile's values at knots its shapes worked out (all-land paths,
    // all-sea paths), which the ranges read again.
    using KnotValues = std::vector<std::pair<double, double>>;
    struct Known {
        KnotValues land;
        KnotValues sea;
    };

    const p1546v6::ProfileShape& Shape() const;
    const p1546v6::ProfileShape& SteadyShape() const;
    // Adds the knots of `profile` (and of its all-sea paths) to `shape`, and
    // their values on the way to `known`.
    void AddShapeOf(const p1546v6::FieldProfile& profile, p1546v6::ProfileShape& shape, Known& known) const;
    double SeaKm(double distanceKm) const;
    double FieldAt(const p1546v6::FieldProfile& profile, const Known& known, double distanceKm, double seaKm) const;

    double erpDb_;
    StationPath path_;
    std::optional<p1546v6::ZoneKind> sea_;
    p1546v6::FieldProfile steady_;
    p1546v6::FieldProfile tropo_;
    ShapeCache* shapes_;
    mutable std::optional<p1546v6::ProfileShape> steadyShape_;
    mutable std::optional<p1546v6::ProfileShape> shape_;
    mutable Known steadyKnown_;
    mutable Known tropoKnown_;
};

}  // namespace fsi
