#pragma once

// "Swap Wanted and Interferer": the two stations change places on the line.

namespace fsi {

struct StudyEntries;

// Exchanges the values of each pair of swap partners of the input catalogue
// (the wanted station's inputs with the interferer's), and mirrors the sea
// stretch on the line: [a, b] km from the wanted station becomes [D - b,
// D - a], D the distance, so that each station keeps its own coast. With
// both sea entries empty nothing else changes. A sea stretch or a distance
// that cannot be mirrored (no number, one bound empty, a start after the
// end) throws fsi::Error naming the entry, with `e` left as it was.
void SwapStations(StudyEntries& e);

}  // namespace fsi
