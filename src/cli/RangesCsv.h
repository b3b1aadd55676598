#pragma once

#include "study/Ranges.h"

#include <ostream>
#include <string>

namespace fsi {

// The heading of fsi-study's --ranges file.
inline constexpr std::string_view kRangesHeading = "Range,km";

// The heading line, then one line per value: its name and its text.
void WriteRangesCsv(std::ostream& out, const StudyRanges& ranges);

// WriteRangesCsv into `file`, replacing it as a whole, or onto `out` for
// "-". Throws fsi::Error when the file or the stream does not take it.
void WriteRangesFile(const std::string& file, std::ostream& out, const StudyRanges& ranges);

}  // namespace fsi
