#pragma once

// What the study report says, as lines of text: every input with its caption
// and unit, the derived values, the seven ranges. Kept apart from the page
// layout so that the texts can be checked without a PDF.

#include "study/Ranges.h"
#include "study/StudyParameters.h"

#include <string>
#include <vector>

namespace fsi {

struct ReportLine {
    std::string caption;
    std::string value;
    std::string unit;  // empty when the value has none
};

// The inputs of the catalogue in its order (the window's "Parameters" page),
// values exactly as entered; choices by their item texts, check boxes
// "yes"/"no".
std::vector<ReportLine> ReportInputLines(const StudyEntries& e);

// The values a run derives, two decimals.
std::vector<ReportLine> ReportDerivedLines(const StudyParameters& p);

// The seven ranges under their names, in km.
std::vector<ReportLine> ReportRangeLines(const StudyRanges& ranges);

}  // namespace fsi
