#pragma once

// Where the values of the field-strength table lie, worked out from the
// study's inputs without working out a single field: a run that prints no
// table only needs to know that no cell of it fails (a cell fails when its
// value is no finite number), and an interval far inside the doubles says so
// for all 6000 cells at once. Where the interval cannot say it, the table is
// checked cell by cell, so the same cell fails with the same message.

#include <optional>

namespace fsi {

struct StudyParameters;

// Every value from `low` to `high`.
struct ValueInterval {
    double low;
    double high;
};

// True when every value of `interval` passes the table's cell check: both
// ends are finite numbers, with room to spare for the sums that make a cell.
bool PassesFieldStrengthCheck(const ValueInterval& interval);

// The values of `interval` plus `db` (a protection ratio), with room for the
// rounding of the sum.
ValueInterval PlusDb(const ValueInterval& interval, double db);

// The P.1546-1 curve sets a study's stations read, summed up: each field of
// the line is a blend of their values, extrapolated in frequency outside
// 100..2000 MHz, capped by their maximum curve. Reads the derived
// parameters and the parsed time and sea entries (ParsePathAndTime).
class FieldStrengthBound {
public:
    // Empty for a P.1546-6 study (its fields are not bounded here) and for a
    // time or frequency the curves would refuse.
    static std::optional<FieldStrengthBound> Of(const StudyParameters& p);

    // An interval that holds a station's steady and tropo fields at 1 to
    // 1000 km (the table's rows), as StationField gives them: e.r.p. in dBW,
    // the transmitting antenna's height in m (0 to 1200).
    ValueInterval StationField(double erpDb, double heightM) const;

private:
    FieldStrengthBound() = default;

    double largestMagnitude_ = 0;  // of every curve value read, in dBuV/m for 1 kW
    double largestMaximum_ = 0;    // the maximum curves' highest value
    double spread_ = 1;            // how far the frequency blend can reach past its curves
    double correctionDb_ = 0;      // the reception type's correction
};

}  // namespace fsi
