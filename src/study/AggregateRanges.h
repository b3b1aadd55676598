#pragma once

// The ranges of a study with further interferers, and its verdict.
// - "Interference-limited (steady/tropo)": the first x from 1 km where
//   W50(x) falls below the aggregate I(x) (study/Aggregate.h), over the
//   span 1 .. D - 1 km as with interferer 1 alone; "Usable" from it.
// - "Separation (steady/tropo)": those of interferer 1 with the others in
//   place: interferer 1 may bring no more than what the others leave of
//   W50(R) at the service radius R; "—" when they leave nothing.
// - The noise-limited ranges are those of the wanted station alone.
// - The verdict: whether the tropo margin W50(x) - I tropo(x) holds at
//   every whole km x of the line up to R, with its worst value.

#include "study/Ranges.h"

#include <optional>
#include <string>

namespace fsi {

class Aggregate;
class StationField;
struct StudyParameters;

struct AggregateRanges {
    StudyRanges ranges;
    std::string verdict;  // "Protected to 20.0 km: no — margin −6.3 dB at 17 km, INTERFERER 3" or "—"
};

// Of a study whose parameters have been derived and heights converted.
// Throws fsi::Error naming the entry (or the grid's cell) at fault.
AggregateRanges ComputeAggregateRanges(const StudyParameters& p);
AggregateRanges ComputeAggregateRanges(const StudyParameters& p, const StationField& wanted,
                                       const Aggregate& aggregate);

// The verdict of a study whose ranges are known: for the "Service radius",
// or the usable range when it is empty.
std::string StudyVerdict(const StudyParameters& p, const StationField& wanted, const StudyRanges& ranges);

// The verdict for the service radius `radiusKm` (none, or below 1 km: "—").
std::string VerdictText(const StationField& wanted, const Aggregate& aggregate, std::optional<double> radiusKm);

}  // namespace fsi
