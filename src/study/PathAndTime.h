#pragma once

// The percentage of time of the "tropo" columns and the stretch of sea on
// the line through both stations: converting their entries, and the texts
// of the window that name them.

#include <optional>
#include <string>
#include <string_view>

namespace fsi {

struct StudyEntries;
struct StudyParameters;

// Converts edtTropoTime, and edtSeaFrom, edtSeaTo and rdgSeaType when a sea
// stretch is given (both bounds empty: all land, the bounds are not read),
// and edtDistance when there is sea, into the fields of `p`. Throws
// fsi::Error naming the entry: a text that is no number, a percentage
// outside 1..50, a start after the end, one bound empty.
void ParsePathAndTime(StudyParameters& p);

// The sea stretch the entries give, in km from the wanted station: nullopt
// when both bounds are empty. Throws fsi::Error as ParsePathAndTime does for
// the bounds (one empty, no number, a start after the end).
struct SeaStretch {
    double fromKm;
    double toKm;
};
std::optional<SeaStretch> SeaStretchOf(const StudyEntries& e);

// The percentage of time an entry text gives, when it is a valid one.
std::optional<double> TropoTimeOf(std::string_view text);

// "show wanted tropo (1% of time) (red) " and the interferer's
// "show interferer tropo (1% of time) (red) " for `timePercent`.
std::string WantedTropoCaption(double timePercent);
std::string InterfererTropoCaption(double timePercent);

inline constexpr std::string_view kLandPathNote = "Propagation over land path.";

// "Propagation over land path." when the entries give no sea (or no valid
// stretch); with sea "Propagation over land and cold sea path.", or "...
// over cold sea path." when the stretch covers the whole line between the
// stations (warm likewise).
std::string PathNote(const StudyEntries& entries);

}  // namespace fsi
