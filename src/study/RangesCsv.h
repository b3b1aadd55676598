#pragma once

#include "study/Ranges.h"

#include <ostream>
#include <string>

namespace fsi {

// The heading of fsi-study's --ranges file.
inline constexpr std::string_view kRangesHeading = "Range,km";

// The name of the line after the seven values in a study with further
// interferers, and of the batch column after the ranges.
inline constexpr std::string_view kVerdictName = "Verdict";

// The heading line, then one line per value: its name and its text; then,
// when there is one, the line "Verdict" with the verdict.
void WriteRangesCsv(std::ostream& out, const StudyRanges& ranges, const std::string& verdict = {});

}  // namespace fsi
