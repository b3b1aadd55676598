/*
 * Converts the tropo time percentage and the optional sea stretch from a study's entry texts into
 * StudyParameters, and builds the window's captions and path note from the same entries.
 * SeaStretchOf is the single reader of the two sea bounds, shared by the strict and the lenient
 * callers. ParsePathAndTime lets fsi::Error escape, naming the entry at fault, while TropoTimeOf
 * and PathNote catch it and fall back to nullopt or the land note.
 */
#include "study/PathAndTime.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/MixedPath.h"
#include "model/TimePercentage.h"
#include "study/StudyParameters.h"

namespace fsi {
namespace {

bool IsEmptyEntry(std::string_view text) { return TrimBlanks(text).empty(); }

std::string TropoCaption(std::string_view station, double timePercent)
{
    return "show " + std::string(station) + " tropo (" + FormatGeneral(timePercent) + "% of time) (red) ";
}

}  // namespace

std::optional<SeaStretch> SeaStretchOf(const StudyEntries& e)
{
    const bool noFrom = IsEmptyEntry(e.edtSeaFrom), noTo = IsEmptyEntry(e.edtSeaTo);
    // Both bounds empty means an all-land path; exactly one empty is an error naming the empty
    // entry.
    if (noFrom && noTo) return std::nullopt;
    if (noFrom || noTo)
        throw Error(std::string(noFrom ? "Sea from (km)" : "Sea to (km)") +
                        " is empty: give both ends of the sea stretch, or leave both empty for an all-land path",
                    noFrom ? "edtSeaFrom" : "edtSeaTo");
    const double from = ParseEntryDecimal(e.edtSeaFrom, "edtSeaFrom");
    // Checking the start against itself before the end is parsed blames an out-of-range start on
    // edtSeaFrom rather than on edtSeaTo.
    ForEntry("edtSeaFrom", [&] { itu1546::CheckSeaStretch(from, from); });
    const double to = ParseEntryDecimal(e.edtSeaTo, "edtSeaTo");
    ForEntry("edtSeaTo", [&] { itu1546::CheckSeaStretch(from, to); });
    return SeaStretch{from, to};
}

void ParsePathAndTime(StudyParameters& p)
{
    const StudyEntries& e = p.entries;
    p.TropoTimePercent = ParseEntryDecimal(e.edtTropoTime, "edtTropoTime");
    ForEntry("edtTropoTime", [&] { itu1546::CheckTimePercentage(p.TropoTimePercent); });

    const std::optional<SeaStretch> sea = SeaStretchOf(e);
    p.SeaOnLine = sea.has_value();
    // On an all-land path the sea fields keep their values and edtDistance is not parsed here.
    if (!sea) return;
    p.SeaFromKm = sea->fromKm;
    p.SeaToKm = sea->toKm;
    // Only 1 selects warm sea; any other index counts as cold.
    p.SeaWarm = e.rdgSeaType == 1;
    p.StationDistanceKm = ParseEntryDecimal(e.edtDistance, "edtDistance");
}

std::optional<double> TropoTimeOf(std::string_view text)
{
    try {
        const double t = ParseDecimal(text);
        itu1546::CheckTimePercentage(t);
        return t;
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string WantedTropoCaption(double timePercent) { return TropoCaption("wanted", timePercent); }

std::string InterfererTropoCaption(double timePercent) { return TropoCaption("interferer", timePercent); }

std::string PathNote(const StudyEntries& entries)
{
    std::optional<SeaStretch> sea;
    try {
        sea = SeaStretchOf(entries);
    } catch (const Error&) {
        return std::string(kLandPathNote);
    }
    // A zero-length stretch (end equal to start) gives the land note too.
    if (!sea || !(sea->toKm > sea->fromKm)) return std::string(kLandPathNote);

    const std::string seaName = std::string(kSeaTypeItems[entries.rdgSeaType == 1 ? 1 : 0]);
    bool allSea = false;
    try {
        const double d = ParseDecimal(entries.edtDistance);
        // With sea 0..50 km and a distance of 50 km the whole line is sea; an unparsable distance
        // leaves allSea false, giving "land and … sea".
        allSea = sea->fromKm <= 0 && sea->toKm >= d;
    } catch (const Error&) {}
    return "Propagation over " + (allSea ? seaName : "land and " + seaName) + " path.";
}

}  // namespace fsi
