#pragma once

// The planner's answers of a study: how far the wanted service reaches and
// how far apart the two stations must be. Computed on the model's unrounded
// values, never on the table's texts.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {

class StationField;
struct StudyParameters;

enum RangeIndex {
    kRangeNoiseEmin = 0,       // W50 falls below E min
    kRangeNoiseEcomfort,       // W50 falls below E comfort (E median)
    kRangeInterferenceSteady,  // W50 falls below I50(D - x) + PR
    kRangeInterferenceTropo,   // W50 falls below I01(D - x) + PR
    kRangeUsable,              // the smaller of E min and tropo interference
    kRangeSeparationSteady,    // D needed so that I50 + PR stays below W50(R)
    kRangeSeparationTropo,     // the same with I01
    kRangeCount
};

// The names fsi-study and the batch output give the seven values, in order.
inline constexpr std::array<std::string_view, kRangeCount> kRangeNames = {
    "Noise-limited (E min)",
    "Noise-limited (E comfort)",
    "Interference-limited (steady)",
    "Interference-limited (tropo)",
    "Usable",
    "Separation (steady)",
    "Separation (tropo)",
};

struct RangeValue {
    std::string text;          // "12.3", "<1.0", ">199.0" or "—"
    std::optional<double> km;  // the plain number behind `text`, when it is one
};

using StudyRanges = std::array<RangeValue, kRangeCount>;

// The seven values of a study whose parameters have been derived and whose
// antenna heights converted (a successful ComputeStudyTables leaves `p` so).
// Reads the distance, E min, E comfort and the service radius from the
// entries. With further interferers, the aggregate ranges
// (ComputeAggregateRanges). Throws fsi::Error naming the entry that is no
// number.
StudyRanges ComputeRanges(const StudyParameters& p);

// How the crossings are searched. `Auto` bisects over the knots where the
// fields never rise with distance (StationField::FallsWithDistance) and
// samples the knots elsewhere, passing over the stretch where the fields'
// bounds (StationField::BoundsAt) already show every condition holding;
// `Knots` always samples every knot. Both give the same values; `Knots` is
// slower and there to be compared with. A value is the crossing itself,
// solved on the pieces between two knots, rounded to 0.1 km.
enum class RangeSearch { Auto, Knots };

// The usable range: the smaller of the noise-limited (E min) and the tropo
// interference-limited value, a ">S" counting as "at least S".
RangeValue UsableRange(const RangeValue& noise, const RangeValue& interference, double distanceKm);

// The two separations from interferer 1 for the service radius `radiusKm`
// when interferer 1 may bring I + PR at the radius up to `steadyLevelDb`
// (with its steady field) and `tropoLevelDb` (tropo); a level that is not
// there (the others alone already reach the wanted field) gives "—".
void SeparationsAtLevels(const StationField& interferer, std::optional<double> radiusKm,
                         std::optional<double> steadyLevelDb, std::optional<double> tropoLevelDb, double prDb,
                         RangeSearch how, StudyRanges& out);

// The same with the two stations' fields already made from `p` (WantedField,
// InterfererField), for callers that have them anyway.
StudyRanges ComputeRanges(const StudyParameters& p, const StationField& wanted, const StationField& interferer,
                          RangeSearch how = RangeSearch::Auto);

}  // namespace fsi
