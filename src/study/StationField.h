#pragma once

// The field strength one station gives along the line, as the field-strength
// table's columns hold it before rounding: e.r.p. in dBkW + curve value for
// 1 kW + reception-type correction, in dBuV/m. The protection ratio is not
// in it. The table, the ranges and everything else that needs a station's
// field at some distance go through here, so that they cannot disagree.

#include "model/itu1546.h"

#include <vector>

namespace fsi {

struct StudyParameters;

class StationField {
public:
    StationField(double frequencyMHz, double erpDb, double heightM, double correctionDb);

    // At `distanceKm` (> 0) from the station, 50 % of the time.
    double Steady(double distanceKm) const;
    // The same at the time percentage of the "tropo" columns.
    double Tropo(double distanceKm) const;

    // The distances (km, ascending) between which both Steady and Tropo
    // rise or fall but never both (see FieldStrengthProfile::KnotsKm). The
    // ranges rely on it to find the first crossing without a fine scan, so
    // any new way of computing the field must keep it true.
    std::vector<double> KnotsKm() const;

    // True when neither Steady nor Tropo ever rises with the distance. The
    // ranges then find a crossing by bisection alone, so a new way of
    // computing the field must answer false unless it knows this holds.
    bool FallsWithDistance() const;

private:
    double erpDb_;
    double correctionDb_;
    itu1546::FieldStrengthProfile steady_;
    itu1546::FieldStrengthProfile tropo_;
};

// The two stations of a study. They read the derived parameters and the
// converted heights (WantedHeightM, InterfererHeightM), so the heights must
// have been converted before. Throw fsi::Error as the model does.
StationField WantedField(const StudyParameters& p);
StationField InterfererField(const StudyParameters& p);

}  // namespace fsi
