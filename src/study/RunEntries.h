#pragma once

// Every entry a study run reads, checked whatever the run is asked to
// produce: a run that writes only the tables must refuse an unreadable
// distance just as the run that draws the picture does.

namespace fsi {

struct StudyEntries;

// Reads the entries only the picture uses (distance, E comfort, E minimum)
// as the picture reads them; the tables' own entries are read by the tables.
// Throws fsi::Error naming the first entry that is no number.
void CheckPictureEntries(const StudyEntries& entries);

}  // namespace fsi
