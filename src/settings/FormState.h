#pragma once

// Everything the settings file keeps, plus the study entries it does not
// keep, as one plain record. The window copies its controls into it and
// back; fsi-study uses it alone. A new FormState holds the first-start
// values a user sees (the window's own from the settings model's classic
// keys, the study's from the input catalogue).

#include "study/StudyParameters.h"

#include <string>

namespace fsi {

struct FormState {
    FormState();

    int Width = 0;  // outer window geometry, screen pixels
    int Height = 0;
    int Left = 0;
    int Top = 0;
    StudyEntries study;
    std::string edtLONA;  // the utilities' entries
    std::string edtLATA;
    std::string edtLONB;
    std::string edtLATB;
    std::string edtWWloc1;
    std::string edtWWloc2;
};

}  // namespace fsi
