#pragma once

// The lines a P.1546-6 study adds to the picture's caption block: what the
// fields were computed for, as the entries give it.

#include <string>

namespace fsi {

struct StudyEntries;

// "Heff = 40 m, q = 50 %": the station's effective height (its Hant when the
// entry is empty) and its percentage of locations.
std::string StationEdition6Line(const std::string& heff, const std::string& hant, const std::string& locations);

// "P.1546-6 (2019), RX type not applied".
std::string EditionCaptionLine();

// "RX : h2 = 10 m, rural, R2 = 10 m" (R2 the area's usual value when the
// entry is empty).
std::string ReceiverCaptionLine(const StudyEntries& e);

}  // namespace fsi
