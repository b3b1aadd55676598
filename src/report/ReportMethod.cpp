/*
 * Turns a study's parameters into the method section of the report. MethodFactsOf copies into a
 * MethodFacts the few values the text needs. MethodParagraphs builds the fields, path and
 * assumptions paragraphs from them, and the fields and assumptions paragraphs branch on the
 * edition. A power-sum paragraph is added when more than one interferer is counted. MethodFactsOf
 * leaves interfererCount at its default of 1, so that paragraph appears only once the count is set
 * above 1 afterwards. EditionName and EditionTitle are fixed strings, which MethodSubject joins
 * for the document's subject.
 */
#include "report/ReportMethod.h"

#include "common/NumberText.h"
#include "study/StudyParameters.h"

#include <array>

namespace fsi {
namespace {

std::string Km(double km) { return FormatGeneral(km) + " km"; }
std::string Percent(double percent) { return FormatGeneral(percent) + " %"; }

// Both arrays are indexed by MethodFacts::rxArea, 0 rural to 3 dense urban, so they must keep the
// same order and length.
constexpr std::array<std::string_view, 4> kAreaNames = {"rural", "suburban", "urban", "dense urban"};
// R2 when none is given: the usual clutter height of each area.
constexpr std::array<double, 4> kUsualClutterM = {10, 10, 15, 20};

std::string FieldsParagraph(const MethodFacts& f)
{
    std::string text = "Fields: the steady fields for 50 % of the time and the tropo fields for " +
                       Percent(f.tropoTimePercent) + " of the time";
    // The P.1546-1 text ends within this branch and never uses the locations, receiver height,
    // area or R2 facts.
    if (f.edition == ReportEdition::P1546_1) {
        text += ", both for 50 % of locations, at a receiving antenna 10 m above ground (the height the curves are "
                "drawn for). Reception type: " +
                (f.receptionType.empty() ? std::string("none chosen") : f.receptionType);
        // Only a correction of exactly 0 dB reads as none; any other value, positive or negative,
        // is printed through FormatFixed.
        if (f.receptionCorrectionDb == 0)
            text += ", no correction.";
        else
            text += ", a correction of " + FormatFixed(f.receptionCorrectionDb, 0, 2) +
                    " dB applied to the field of every station.";
        return text;
    }
    // An rxArea outside 0 to 3 is shown as rural, with its 10 m R2, rather than indexing past
    // either array.
    const bool knownArea = f.rxArea >= 0 && f.rxArea < static_cast<int>(kAreaNames.size());
    const std::size_t area = knownArea ? static_cast<std::size_t>(f.rxArea) : 0;
    // Only index 2, urban, takes "an". Without a typed R2 the area's usual value is printed with a
    // note: rxArea 3 and no R2 give dense urban's 20 m followed by "(the area's usual value)".
    text += "; the wanted field for " + Percent(f.locationsWantedPercent) +
            " of locations, the interfering fields for " + Percent(f.locationsInterfererPercent) +
            " of locations. Receiver: antenna " + FormatGeneral(f.rxHeightM) + " m above ground in " +
            (area == 2 ? "an " : "a ") + std::string(kAreaNames[area]) + " area, representative clutter height R2 " +
            FormatGeneral(f.clutterHeightM.value_or(kUsualClutterM[area])) + " m" +
            (f.clutterHeightM ? "" : " (the area's usual value)") +
            "; no reception-type correction (the receiver is described by its height and area).";
    return text;
}

std::string PathParagraph(const MethodFacts& f)
{
    // A missing sea reads as all land. So does a stretch whose end is not beyond its start, such
    // as 5 to 5 km or a NaN bound.
    if (!f.sea || !(f.seaToKm > f.seaFromKm)) return "Path: all land along the line through the stations.";
    const std::string sea = f.seaWarm ? "warm sea" : "cold sea";
    const std::string stretch =
        "from " + Km(f.seaFromKm) + " to " + Km(f.seaToKm) + " from the wanted station towards the interferer";
    // The whole-line wording needs the stretch to cover 0 up to the station distance. With 40 km
    // between the stations, 0 to 40 km qualifies, while 10 to 20 km gives the land-with-a-stretch
    // wording.
    const bool wholeLine = f.seaFromKm <= 0 && f.seaToKm >= f.stationDistanceKm;
    std::string text = wholeLine ? "Path: " + sea + " over the whole line between the stations (" + stretch + ")"
                                 : "Path: land, with a stretch of " + sea + " " + stretch;
    text += "; a path partly over the sea mixes its all-land and all-sea fields by the Recommendation's mixed-path "
            "rule.";
    return text;
}

std::string AssumptionsParagraph(const MethodFacts& f)
{
    if (f.edition == ReportEdition::P1546_1)
        return "Assumptions: no terrain data, so no terrain clearance angle correction; antenna heights as given, "
               "each taken as its station's effective height h1; fields interpolated between the tabulated curves "
               "in distance, height and frequency; no field above the maximum of its curves.";
    return "Assumptions: no terrain data, so the terrain clearance angle, the troposcatter floor and hb are not "
           "applied; antenna heights above ground (ha) and effective heights (heff) as given, h1 following from "
           "them with distance; no field above the maximum field strength.";
}

}  // namespace

MethodFacts MethodFactsOf(const StudyParameters& p)
{
    MethodFacts f;
    // Only P.1546-6 fills the locations and receiver facts; a P.1546-1 study keeps the struct's
    // defaults, which its fields paragraph does not read.
    if (p.ModelEdition == Edition::P1546_6) {
        f.edition = ReportEdition::P1546_6;
        f.locationsWantedPercent = p.WantedLocationsPercent;
        f.locationsInterfererPercent = p.InterfererLocationsPercent;
        f.rxHeightM = p.RxHeightM;
        f.rxArea = p.RxArea;
        // An empty R2 entry takes the area's usual value; a typed one is named.
        if (!TrimBlanks(p.entries.edtR2).empty()) f.clutterHeightM = p.R2M;
    }
    f.tropoTimePercent = p.TropoTimePercent;
    f.sea = p.SeaOnLine;
    f.seaFromKm = p.SeaFromKm;
    f.seaToKm = p.SeaToKm;
    f.seaWarm = p.SeaWarm;
    f.stationDistanceKm = p.StationDistanceKm;
    // An out-of-range choice leaves receptionType empty, which FieldsParagraph prints as "none
    // chosen".
    const int rx = p.entries.cmbRXtype;
    if (rx >= 0 && rx < static_cast<int>(kRxTypeItems.size()))
        f.receptionType = std::string(kRxTypeItems[static_cast<std::size_t>(rx)]);
    f.receptionCorrectionDb = p.RxTypeCorrectionDb;
    return f;
}

std::string_view EditionName(ReportEdition edition)
{
    // Every edition other than P1546_6 gets the P.1546-1 name, as in EditionTitle.
    return edition == ReportEdition::P1546_6 ? "Recommendation ITU-R P.1546-6 (2019)"
                                             : "Recommendation ITU-R P.1546-1 (2003)";
}

std::string_view EditionTitle(ReportEdition edition)
{
    return edition == ReportEdition::P1546_6
               ? "Method for point-to-area predictions for terrestrial services in the frequency range 30 MHz to "
                 "4 000 MHz"
               : "Method for point-to-area predictions for terrestrial services in the frequency range 30 MHz to "
                 "3 000 MHz";
}

std::vector<std::string> MethodParagraphs(const MethodFacts& facts)
{
    std::vector<std::string> paragraphs{FieldsParagraph(facts), PathParagraph(facts), AssumptionsParagraph(facts)};
    if (facts.interfererCount > 1)
        paragraphs.push_back("Several interferers: at each point their fields, each with its own protection ratio, "
                             "are added as powers (the power-sum method).");
    return paragraphs;
}

std::string MethodSubject(ReportEdition edition)
{
    return std::string(EditionName(edition)) + ": " + std::string(EditionTitle(edition));
}

}  // namespace fsi
