#pragma once

// The verdict of a study in a few sentences: how far the wanted service is
// usable and what limits it, whether the service radius is protected, and
// the separations it needs. Pure text over the ranges, checked without a PDF.

#include "study/Ranges.h"

#include <string>
#include <vector>

namespace fsi {

struct StudyParameters;

// What a study with several interferers adds to the verdict; empty fields
// are left to the ranges of the classic pair.
struct VerdictExtras {
    // The verdict for the service radius as the study states it ("Protected
    // to 20.0 km: no — margin −6.3 dB at 17 km, INTERFERER 3"); when empty
    // it is worked out from the separations.
    std::string serviceVerdict;
    // The interferer that contributes most where the usable range ends;
    // when empty, the interferer of the classic pair.
    std::string limitingInterferer;
    int interfererCount = 1;
};

// Three sentences (usable range, service radius, separations), sometimes a
// fourth (a service radius beyond the noise-limited range). Needs the
// parameters of the successful run that gave `ranges`.
std::vector<std::string> VerdictLines(const StudyParameters& p, const StudyRanges& ranges,
                                      const VerdictExtras& extras = {});

}  // namespace fsi
