#pragma once

// Everything the settings file keeps, plus the two entries a study reads that
// it does not keep, as one plain record. The window copies its controls into
// it and back; fsi-study uses it alone. Initial values are the first-start
// values a user sees.

#include "study/StudyParameters.h"

#include <string>

namespace fsi {

struct FormState {
    int Width = 1024;  // outer window geometry, screen pixels
    int Height = 722;
    int Left = 22;
    int Top = 0;
    StudyEntries study;
    std::string edtLONA = "50.8455";
    std::string edtLATA = "4.3509";
    std::string edtLONB;
    std::string edtLATB;
    std::string edtWWloc1 = "JO20EU";
    std::string edtWWloc2 = "JO20SN";
};

}  // namespace fsi
