#pragma once

// The field strength one station gives along the line, as the field-strength
// table's columns hold it before rounding: e.r.p. in dBkW + curve value for
// 1 kW + reception-type correction, in dBuV/m. The protection ratio is not
// in it. The table, the ranges and everything else that needs a station's
// field at some distance go through here, so that they cannot disagree.

#include "model/P1546v6Receiver.h"
#include "model/PathProfile.h"
#include "study/Edition.h"
#include "study/StationPath.h"

#include <memory>
#include <optional>
#include <vector>

namespace fsi {

class Edition6Field;
class ShapeCache;
struct StudyParameters;

// The nearest distance from a station at which a search reads its field:
// the spans of the ranges and of the separations start here, and a further
// interferer nearer than this to a point is read here.
inline constexpr double kNearestSearchedKm = 1;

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
    // rise or fall but never both (see FieldStrengthProfile::KnotsKm), from
    // kNearestSearchedKm on at least (a P.1546-6 field's start there). The
    // ranges rely on it to find the first crossing without a fine scan, so
    // any new way of computing the field must keep it true. Made once, by
    // the constructor.
    const std::vector<double>& KnotsKm() const;

    // Between two neighbouring knots x0 < x1 both Steady and Tropo are
    // a + b ln(d + c) (with their own a and b): c, or NaN where they are not
    // of that form (a path partly on the sea, time curves that differ).
    double ShiftKm(double x0, double x1) const;

    // True when neither Steady nor Tropo ever rises with the distance (from
    // kNearestSearchedKm on). The
    // ranges then find a crossing by bisection alone, so a new way of
    // computing the field must answer false unless it knows this holds.
    bool FallsWithDistance() const;
    // KnotsKm and FallsWithDistance for Steady alone (a P.1546-6 field has
    // fewer of them; a P.1546-1 field gives the same as for both).
    const std::vector<double>& SteadyKnotsKm() const;
    bool SteadyFallsWithDistance() const;
    // True when the all-land and the all-sea fields Bounds weighs each never
    // rise with the distance: the bounds then never rise either.
    bool BoundsFallWithDistance() const { return boundsFall_; }

    // A P.1546-6 field (MakeStationField of a P.1546-6 line). Its form
    // between knots is no a + b ln(d + c) (ShiftKm is NaN throughout), and
    // BoundsAt gives the field itself (BoundsFallWithDistance is false).
    explicit StationField(std::shared_ptr<const Edition6Field> field);

private:
    double erpDb_ = 0;
    double correctionDb_ = 0;
    StationPath path_;
    // P.1546-1: the profiles at 50 % and at the tropo time; P.1546-6: none,
    // edition6_ instead.
    std::optional<itu1546::PathProfile> steady_;
    std::optional<itu1546::PathProfile> tropo_;
    std::shared_ptr<const Edition6Field> edition6_;
    bool falls_ = true;
    bool boundsFall_ = true;
    std::vector<double> knots_;
};

// What every station of a study shares: the edition of the model, the
// frequency, the time of the "tropo" columns, the sea on the line and the
// receiver the fields are for.
struct StudyLine {
    Edition edition = Edition::P1546_1;
    double frequencyMHz = 0;
    double tropoTimePercent = 1;  // 1..50
    // The sea stretch, km from the wanted station; from == to: all land.
    double seaFromKm = 0;
    double seaToKm = 0;
    itu1546::SeaType seaType = itu1546::SeaType::Cold;
    // P.1546-1: the reception type's correction, added to every field.
    double rxTypeCorrectionDb = 0;
    // P.1546-6: the receiving antenna's height above ground, its area and
    // the clutter around it.
    double rxHeightM = 10;
    p1546v6::ReceiverArea rxArea = p1546v6::ReceiverArea::Rural;
    double r2M = 10;
};

// One station's own inputs: where it stands on the line and which way its
// paths run (see StationPath), its e.r.p. and heights, and (P.1546-6) the
// percentage of locations its field is given for.
struct StationSite {
    double positionKm = 0;
    bool towardsHigher = true;
    double erpDb = 0;              // dBW
    double hantM = 0;              // the antenna's height above ground, ha
    std::optional<double> heffM;   // P.1546-6: its effective height; none: hantM
    double locationsPercent = 50;  // P.1546-6
};

// A station's field on the line, by the line's edition. Every station of a
// study is made here, so that the table, the ranges, the batch and the
// report follow the edition without knowing it. Throws fsi::Error as the
// model does.
// `shapes` (P.1546-6), when given, keeps the profiles' shapes for fields of
// the same inputs made later; it must outlive the field.
StationField MakeStationField(const StudyLine& line, const StationSite& site, ShapeCache* shapes = nullptr);

// The line and the two stations of a study. They read the derived
// parameters, the converted heights (WantedHeightM, InterfererHeightM) and
// the parsed time and sea inputs (ParsePathAndTime), so those must have
// been converted before.
StudyLine LineOf(const StudyParameters& p);
StationSite WantedSite(const StudyParameters& p);
StationSite InterfererSite(const StudyParameters& p);

// MakeStationField of the study's line and station.
StationField WantedField(const StudyParameters& p, ShapeCache* shapes = nullptr);
StationField InterfererField(const StudyParameters& p, ShapeCache* shapes = nullptr);

}  // namespace fsi
