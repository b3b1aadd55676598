#pragma once

// Ranges of studies built on one tabulated curve, and their texts: what the
// range and separation tests read.

#include "StudyFixture.h"

#include "study/Ranges.h"
#include "study/StudyTables.h"

#include <array>
#include <string>

namespace fsi::testing {

using Texts = std::array<std::string, kRangeCount>;

inline const std::string kDash = "\xE2\x80\x94";

// 1000 W (the curves' reference) and 37.5 m for both stations at 100 MHz,
// reference reception: W50 and I50 are the tabulated "50 %" curve for
// 37.5 m itself, whose values at 1, 10, 20, 25, 100, 975 and 1000 km are
// 94.636, 62.99, 49.695, 45.097, 15.524, -66.424 and -68.312 dBuV/m.
inline void OnTheTabulatedCurve(Study& s)
{
    auto& e = s.params.entries;
    e.edtPowerWanted = e.edtPowerInterferer = "1000";
    e.edtFreq = "100";
    e.edtHantWanted = e.edtHantInterferer = "37.5";
}

inline void OtherPr(Study& s, const std::string& db)
{
    s.params.entries.rdgPR = 3;
    s.params.entries.edtPR = db;
}

inline fsi::StudyRanges RangesOf(Study& s)
{
    fsi::ComputeStudyTables(s.params, s.messages, s.lblKfactor, s.levels, s.table);
    return fsi::ComputeRanges(s.params);
}

inline Texts TextsOf(const fsi::StudyRanges& r)
{
    Texts t;
    for (int i = 0; i < fsi::kRangeCount; ++i) t[i] = r[i].text;
    return t;
}

}  // namespace fsi::testing
