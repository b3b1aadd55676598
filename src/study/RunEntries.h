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

// A service radius is taken empty or more than 0 and at most this (km): the
// fields are known from 1 to 1000 km from their stations.
inline constexpr double kMaxServiceRadiusKm = 1000;

// Refuses a service radius outside its range, naming edtServiceRadius. Every
// run checks it after its ranges (the window's, fsi-study's, a batch row's);
// the ranges themselves give "—" where a radius has no separation.
void CheckServiceRadius(const StudyEntries& entries);

}  // namespace fsi
