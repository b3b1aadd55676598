#pragma once

// Converting the entries only a P.1546-6 study reads: each station's
// effective height and percentage of locations, and the receiver (its height,
// area and clutter). A P.1546-1 study never calls these, so whatever those
// entries hold cannot stop it.

namespace fsi {

struct StudyParameters;

// edtHeffWanted (empty: none, the station's Hant then counts) and
// edtLocationsWanted into p. Throws fsi::Error naming the entry: no number,
// locations outside 1..99.
void ConvertWantedEdition6(StudyParameters& p);
// The same for the interferer (edtHeffInterferer, edtLocationsInterferer).
void ConvertInterfererEdition6(StudyParameters& p);

// edtRxHeight, cmbRxArea and edtR2 (empty: the area's usual clutter height)
// into p. Throws fsi::Error naming the entry: no number, a height below 1 m,
// a clutter height below 0 m, no area chosen.
void ConvertReceiver(StudyParameters& p);

}  // namespace fsi
