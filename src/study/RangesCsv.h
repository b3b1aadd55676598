#pragma once

#include "study/Ranges.h"

#include <ostream>
#include <string>

namespace fsi {

// The heading of fsi-study's --ranges file.
inline constexpr std::string_view kRangesHeading = "Range,km";

// The heading line, then one line per value: its name and its text.
void WriteRangesCsv(std::ostream& out, const StudyRanges& ranges);

}  // namespace fsi
