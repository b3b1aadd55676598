#pragma once

// What further interferers add to a study's report: the verdict for the
// service radius against all of them, the interferer that limits the usable
// range, their count (the method then names the power sum) and the table
// along the line. A study without further interferers gets none of it, so
// its report stays the one of the classic pair.

#include "report/ReportVerdict.h"
#include "study/TextGrid.h"

#include <optional>

namespace fsi {

struct StudyParameters;

struct InterferersReport {
    VerdictExtras verdict;
    std::optional<MemoryTextGrid> alongTheLine;  // heading row 0, the cells `fsi-study --line` writes

    const TextGrid* AlongTheLine() const { return alongTheLine ? &*alongTheLine : nullptr; }
};

// Of a study whose run succeeded (parameters derived, heights converted).
// Throws fsi::Error naming the entry at fault, as the run would.
InterferersReport InterferersReportOf(const StudyParameters& p);

}  // namespace fsi
