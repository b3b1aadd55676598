#pragma once

// What the study report says about its inputs and results, as lines of text:
// the inputs a client needs, grouped as a planner reads them, the derived
// values, the seven ranges. Kept apart from the page layout so that the
// texts can be checked without a PDF (and without Qt).

#include "study/InputCatalogue.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"

#include <string>
#include <string_view>
#include <vector>

namespace fsi {

struct ReportLine {
    std::string caption;
    std::string value;
    std::string unit;  // empty when the value has none
    friend bool operator==(const ReportLine&, const ReportLine&) = default;
};

struct ReportSection {
    std::string title;  // "Wanted station"
    std::vector<ReportLine> lines;
};

// The heading of a group of inputs: "System", "Wanted station", ...
std::string_view ReportGroupTitle(ReportGroup group);

// The inputs of the catalogue that describe the study, by their `group` in
// the order of ReportGroup, each group in catalogue order and left out when
// empty. Values as entered; choices by their item texts. Display switches,
// the picture's bounds and file paths (rows of no group) are not inputs of
// the study and are left out. A few rows read better merged or only when
// they apply: the protection ratio gives its value in dB whichever way it
// was chosen, the sea rows stand only when a stretch is given ("Sea: none,
// all land" otherwise), an empty service radius says that it is the usable
// range.
std::vector<ReportSection> ReportInputSections(const StudyEntries& e);

// The values a run derives, two decimals.
std::vector<ReportLine> ReportDerivedLines(const StudyParameters& p);

// The seven ranges under their names, in km.
std::vector<ReportLine> ReportRangeLines(const StudyRanges& ranges);

// The last row of the field-strength table the report prints: the larger of
// the station distance + 10 km and the farthest finite range + 10 km, whole
// km rounded up, 1 to `lastRow`.
int ReportTableRows(double stationDistanceKm, const StudyRanges& ranges, int lastRow);

}  // namespace fsi
