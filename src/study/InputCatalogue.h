/*
 * Builds, at compile time, one constant array of InputRow values from the rows written out here
 * joined with those of further_rows::MakeRows. The rest of the program finds a row by its control
 * name and then reads, sets, resets and prints the StudyEntries member that row points at. Every
 * row uses designated initializers, which C++20 requires in the declaration order of InputRow's
 * fields: a row that puts .tooltip before .firstValue does not compile. Because the lookups are
 * constexpr, a control name used in a constant expression is resolved during compilation.
 */
#pragma once

// The study's inputs, one row each: the control that holds it, the key under
// which files and the command line name it, its kind, its captions, its
// first-start value and the member of StudyEntries it fills. The settings
// file, fsi-study's --set and batch headings, the messages about an entry,
// the report's list of inputs and the window's reading and writing of its
// entries all follow this table, so an input is added here once.
//
// The rows stand in the order of the window's "Parameters" page as the
// report lists them.

#include "study/FurtherInterfererRows.h"
#include "study/InputRow.h"
#include "study/StudyParameters.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace fsi {

// Each row names only the fields it sets; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
inline constexpr auto kInputCatalogue = further_rows::JoinRows(std::to_array<InputRow>({
    {.control = "edtProjectName", .key = "Project name", .kind = InputKind::Text, .caption = "Project name",
     .reportCaption = "Project name", .firstValue = "UNTITLED", .member = Member(&StudyEntries::edtProjectName),
     .tooltip = "Project name: the title of the picture and the report, and part of the names of saved pictures and reports; any text (no \"/\" or \"\\\" when the picture is saved)",
     .group = ReportGroup::System},
    {.control = "edtResultsPath", .key = "Result path", .kind = InputKind::Text, .caption = "Result path",
     .reportCaption = "Result path", .firstValue = "\\results", .member = Member(&StudyEntries::edtResultsPath),
     .tooltip = "Result path: the folder, under the working directory, where \"&Save\" and \"&Report\" write; \"\\\" is read as the folder separator"},
    {.control = "edtFreq", .key = "Frequency", .kind = InputKind::Decimal, .caption = "Frequency (MHz)",
     .reportCaption = "Frequency", .reportUnit = "MHz", .firstValue = "160", .member = Member(&StudyEntries::edtFreq),
     .tooltip = "Frequency (MHz): the frequency of both stations, in MHz; above 0 MHz, with a warning outside 30 to 3000 MHz, the span of the curves",
     .group = ReportGroup::System},
    {.control = "edtEmedian", .key = "E median", .kind = InputKind::Decimal, .caption = "E comfort (S9) (dBµV/m)",
     .reportCaption = "E comfort (S9)", .reportUnit = "dBµV/m", .firstValue = "18",
     .member = Member(&StudyEntries::edtEmedian),
     .tooltip = "E comfort (S9) (dBµV/m): the field strength of comfortable reception (S9), in dBµV/m; the level of the noise-limited range (E comfort); any number",
     .group = ReportGroup::Service},
    {.control = "edtEminimum", .key = "E minimum", .kind = InputKind::Decimal,
     .caption = "E min (12 dB SINAD) (dBµV/m)", .reportCaption = "E min (12 dB SINAD)", .reportUnit = "dBµV/m",
     .firstValue = "-2", .member = Member(&StudyEntries::edtEminimum),
     .tooltip = "E min (12 dB SINAD) (dBµV/m): the least usable field strength (12 dB SINAD), in dBµV/m; the level of the noise-limited range (E min) and of the usable range; any number",
     .group = ReportGroup::Service},
    {.control = "rdgPR", .key = "Protection Ratio", .kind = InputKind::Choice, .choices = kProtectionItems,
     .caption = "Protection Ratio", .reportCaption = "Protection ratio", .firstValue = "0",
     .member = Member(&StudyEntries::rdgPR), .clampChoice = true,
     .tooltip = "Protection Ratio: how much the wanted field must exceed the interferer's, in dB: same channel 10 dB, 1/2 channel -30 dB, adjacent channel -80 dB, or other (dB) as typed beside it",
     .group = ReportGroup::System},
    {.control = "edtPR", .key = "Other PR", .kind = InputKind::Decimal, .caption = "Protection Ratio other (dB)",
     .reportCaption = "Protection ratio other", .reportUnit = "dB", .firstValue = "0",
     .member = Member(&StudyEntries::edtPR),
     .tooltip = "Protection Ratio other (dB): the protection ratio of the choice \"other (dB)\", in dB; any number",
     .group = ReportGroup::System},
    {.control = "rdgPRMode", .key = "PR mode", .kind = InputKind::Choice, .choices = kPrModeItems,
     .caption = "Apply PR", .reportCaption = "PR mode", .firstValue = "2", .member = Member(&StudyEntries::rdgPRMode),
     .clampChoice = true,
     .tooltip = "Apply PR: the interferer's field that carries the protection ratio in the interference curve and range: on tropo (the tropo field), on steady (the 50 % field) or never (no interference curve)"},
    {.control = "cmbRXtype", .key = "RX type", .kind = InputKind::Choice, .choices = kRxTypeItems,
     .caption = "Reception type", .reportCaption = "Reception type", .firstValue = "0",
     .member = Member(&StudyEntries::cmbRXtype),
     .tooltip = "Reception type: where the wanted signal is received; each type lowers the wanted field by its correction (in dB, up to 300 MHz / above)",
     .group = ReportGroup::Receiver},
    {.control = "edtWantedName", .key = "Wanted name", .kind = InputKind::Text, .caption = "wanted name",
     .reportCaption = "Name", .firstValue = "WANTED", .member = Member(&StudyEntries::edtWantedName),
     .tooltip = "wanted name: the wanted station's name in the picture and the report; any text",
     .group = ReportGroup::WantedStation, .swapPartner = "edtInterfererName"},
    {.control = "edtPowerWanted", .key = "Power wanted", .kind = InputKind::Decimal, .caption = "Wanted ERP (Watts)",
     .reportCaption = "e.r.p.", .reportUnit = "W", .firstValue = "30",
     .member = Member(&StudyEntries::edtPowerWanted),
     .tooltip = "Wanted ERP (Watts): the effective radiated power of the wanted station, in W; more than 0",
     .group = ReportGroup::WantedStation,
     .swapPartner = "edtPowerInterferer"},
    {.control = "edtHantWanted", .key = "Hant wanted", .kind = InputKind::Decimal, .caption = "Wanted Hant (m)",
     .reportCaption = "Antenna height", .reportUnit = "m", .firstValue = "40",
     .member = Member(&StudyEntries::edtHantWanted),
     .tooltip = "Wanted Hant (m): the effective antenna height of the wanted station, in m; 0 to 1200 m (at least 10 m on paths that cross the sea)",
     .group = ReportGroup::WantedStation,
     .swapPartner = "edtHantInterferer"},
    {.control = "chkWantedETropo", .key = "Wanted E tropo", .kind = InputKind::Flag, .caption = "show wanted tropo",
     .reportCaption = "Show wanted tropo", .firstValue = "1", .member = Member(&StudyEntries::chkWantedETropo),
     .tooltip = "show wanted tropo: draws the wanted station's field exceeded for the tropo time (red)"},
    {.control = "edtDistance", .key = "Distance", .kind = InputKind::Whole,
     .caption = "Distance wanted-interferer (km)", .reportCaption = "Distance between the stations", .reportUnit = "km",
     .firstValue = "200", .member = Member(&StudyEntries::edtDistance),
     .tooltip = "Distance wanted-interferer (km): the distance between the two stations, in whole km; more than 0 (the tables run from 1 to 1000 km)",
     .group = ReportGroup::PathAndTime},
    {.control = "edtInterfererName", .key = "Interferer name", .kind = InputKind::Text, .caption = "interferer name",
     .reportCaption = "Name", .firstValue = "INTERFERER",
     .member = Member(&StudyEntries::edtInterfererName),
     .tooltip = "interferer name: the interferer's name in the picture and the report; any text",
     .group = ReportGroup::Interferers,
     .swapPartner = "edtWantedName"},
    {.control = "edtPowerInterferer", .key = "Power interferer", .kind = InputKind::Decimal,
     .caption = "Interferer ERP (Watts)", .reportCaption = "e.r.p.", .reportUnit = "W", .firstValue = "47",
     .member = Member(&StudyEntries::edtPowerInterferer),
     .tooltip = "Interferer ERP (Watts): the effective radiated power of the interferer, in W; more than 0",
     .group = ReportGroup::Interferers,
     .swapPartner = "edtPowerWanted"},
    {.control = "edtHantInterferer", .key = "Hant interferer", .kind = InputKind::Decimal,
     .caption = "Interferer Hant (m)", .reportCaption = "Antenna height", .reportUnit = "m", .firstValue = "100",
     .member = Member(&StudyEntries::edtHantInterferer),
     .tooltip = "Interferer Hant (m): the effective antenna height of the interferer, in m; 0 to 1200 m (at least 10 m on paths that cross the sea)",
     .group = ReportGroup::Interferers,
     .swapPartner = "edtHantWanted"},
    {.control = "chkInterfererESteady", .key = "Interferer E Steady", .kind = InputKind::Flag,
     .caption = "show interferer steady", .reportCaption = "Show interferer steady", .firstValue = "1",
     .member = Member(&StudyEntries::chkInterfererESteady),
     .tooltip = "show interferer steady: draws the interferer's field exceeded for 50 % of the time (green), from the interferer's side"},
    {.control = "chkInterfererETropo", .key = "Interferer E Tropo", .kind = InputKind::Flag,
     .caption = "show interferer tropo", .reportCaption = "Show interferer tropo", .firstValue = "1",
     .member = Member(&StudyEntries::chkInterfererETropo),
     .tooltip = "show interferer tropo: draws the interferer's field exceeded for the tropo time (red), from the interferer's side"},
    {.control = "edtMinimumFS", .key = "Minimum FS", .kind = InputKind::Decimal, .caption = "minimum FS (dBµV/m)",
     .reportCaption = "Minimum FS", .reportUnit = "dBµV/m", .firstValue = "30",
     .member = Member(&StudyEntries::edtMinimumFS),
     .tooltip = "minimum FS (dBµV/m): the bottom of the picture's level scale and of the level table, in dBµV/m; a whole number below the top of the scale"},
    // Hidden in the window and named nowhere: always the first-start value.
    {.control = "edtMAXIMUMFS", .kind = InputKind::Decimal, .caption = "maximum FS (dBµV/m)",
     .reportCaption = "Maximum FS", .reportUnit = "dBµV/m", .firstValue = "100",
     .member = Member(&StudyEntries::edtMAXIMUMFS), .inSettingsFile = false,
     .tooltip = "maximum FS (dBµV/m): the top of the level table, in dBµV/m; always 100"},
    {.control = "chkKeepOldGraph", .key = "Keep old graphic", .kind = InputKind::Flag, .caption = "keep old graphic",
     .reportCaption = "Keep old graphic", .firstValue = "0", .member = Member(&StudyEntries::chkKeepOldGraph),
     .tooltip = "keep old graphic: draws the new curves over the last picture, on its scales, instead of a new picture"},
    {.control = "edtLabel", .key = "Label", .kind = InputKind::Text, .caption = "Label on wanted steady curve",
     .reportCaption = "Label on wanted steady curve", .member = Member(&StudyEntries::edtLabel),
     .tooltip = "Label on wanted steady curve: a text written on the wanted steady curve at the interferer's distance by the next run, which uses it up; up to 6 characters"},
    // The settings file keeps it as one flag per choice (the settings model's
    // "dBm" ... "Smeter"), so it has no key of its own.
    {.control = "gpbLeftScale", .kind = InputKind::Choice, .choices = kLeftScaleItems, .caption = "Left scale",
     .reportCaption = "Left scale", .firstValue = "0", .member = Member(&StudyEntries::leftScale),
     .inSettingsFile = false,
     .tooltip = "Left scale: the unit of the level scale on the picture's right: dBm, dBµV, µV on 50 ohms or S points (with the RX antenna gain), or none"},
    {.control = "edtRxAntGain", .key = "RX antenna gain", .kind = InputKind::Decimal, .caption = "RX ant. gain (dBi)",
     .reportCaption = "Antenna gain", .reportUnit = "dBi", .firstValue = "2.15",
     .member = Member(&StudyEntries::edtRxAntGain),
     .tooltip = "RX ant. gain (dBi): the gain of the receiving antenna, in dBi, for the levels in dBm, dBµV and µV; any number",
     .group = ReportGroup::Receiver},
    {.control = "edtTropoTime", .key = "Tropo time", .kind = InputKind::Decimal, .caption = "Tropo time (%)",
     .reportCaption = "Time of the tropo fields", .reportUnit = "%", .firstValue = "1",
     .member = Member(&StudyEntries::edtTropoTime),
     .tooltip = "Tropo time (%): the percentage of time the tropo fields are exceeded, in %; 1 to 50 %",
     .group = ReportGroup::PathAndTime},
    {.control = "edtSeaFrom", .key = "Sea from", .kind = InputKind::Decimal, .caption = "Sea from (km)",
     .reportCaption = "Sea from", .reportUnit = "km", .member = Member(&StudyEntries::edtSeaFrom),
     .tooltip = "Sea from (km): start of the sea stretch, in km from the wanted station towards the interferer; negative = behind the wanted station",
     .group = ReportGroup::PathAndTime},
    // The window's caption is "to (km)", beside "Sea from (km)".
    {.control = "edtSeaTo", .key = "Sea to", .kind = InputKind::Decimal, .caption = "Sea to (km)",
     .reportCaption = "Sea to", .reportUnit = "km", .member = Member(&StudyEntries::edtSeaTo),
     .tooltip = "Sea to (km): end of the sea stretch, in km from the wanted station towards the interferer; not before its start; both ends empty = an all-land path",
     .group = ReportGroup::PathAndTime},
    {.control = "rdgSeaType", .key = "Sea type", .kind = InputKind::Choice, .choices = kSeaTypeItems,
     .caption = "Sea type", .reportCaption = "Sea type", .firstValue = "0", .member = Member(&StudyEntries::rdgSeaType),
     .clampChoice = true,
     .tooltip = "Sea type: the sea of the sea stretch: cold sea or warm sea (which carries the field further)",
     .group = ReportGroup::PathAndTime},
    {.control = "edtServiceRadius", .key = "Service radius", .kind = InputKind::Decimal,
     .caption = "Service radius (km)", .reportCaption = "Service radius", .reportUnit = "km",
     .member = Member(&StudyEntries::edtServiceRadius),
     .tooltip = "Service radius (km): the radius R of the wanted station's service area for the two separations, in km; empty = the usable range, else more than 0 and at most 1000 km",
     .group = ReportGroup::Service},
    {.control = "chkMarkRanges", .key = "Mark ranges", .kind = InputKind::Flag, .caption = "mark ranges on graphic",
     .reportCaption = "Mark ranges on graphic", .firstValue = "0", .member = Member(&StudyEntries::chkMarkRanges),
     .tooltip = "mark ranges on graphic: dashed lines on the picture at the usable range (blue) and at the interference-limited range of the PR mode (black)"},
    {.control = "cmbEdition", .key = "Edition", .kind = InputKind::Choice, .choices = kEditionItems,
     .caption = "Edition", .reportCaption = "Edition", .firstValue = "0", .member = Member(&StudyEntries::cmbEdition),
     .tooltip = "Edition: the edition of Recommendation ITU-R P.1546 the fields come from, P.1546-1 (2003) or P.1546-6 (2019)", .group = ReportGroup::System},
    {.control = "edtHeffWanted", .key = "Heff wanted", .kind = InputKind::Decimal, .caption = "Wanted Heff (m)",
     .reportCaption = "Effective height", .reportUnit = "m", .member = Member(&StudyEntries::edtHeffWanted),
     .tooltip = "Wanted Heff (m): P.1546-6 only; the wanted antenna's effective height in m, may be negative; empty: its Hant",
     .group = ReportGroup::WantedStation, .swapPartner = "edtHeffInterferer", .edition6Only = true},
    {.control = "edtLocationsWanted", .key = "Locations wanted", .kind = InputKind::Decimal,
     .caption = "Locations wanted (%)", .reportCaption = "Location percentage", .reportUnit = "%", .firstValue = "50",
     .member = Member(&StudyEntries::edtLocationsWanted),
     .tooltip = "Locations wanted (%): P.1546-6 only; the percentage of locations of the wanted field, 1 to 99",
     .group = ReportGroup::WantedStation, .edition6Only = true},
    {.control = "edtHeffInterferer", .key = "Heff interferer", .kind = InputKind::Decimal,
     .caption = "Interferer Heff (m)", .reportCaption = "Effective height", .reportUnit = "m",
     .member = Member(&StudyEntries::edtHeffInterferer),
     .tooltip = "Interferer Heff (m): P.1546-6 only; the interferer's effective height in m, may be negative; empty: its Hant",
     .group = ReportGroup::Interferers, .swapPartner = "edtHeffWanted", .edition6Only = true},
    {.control = "edtLocationsInterferer", .key = "Locations interferer", .kind = InputKind::Decimal,
     .caption = "Locations interferer (%)", .reportCaption = "Location percentage", .reportUnit = "%",
     .firstValue = "50", .member = Member(&StudyEntries::edtLocationsInterferer),
     .tooltip = "Locations interferer (%): P.1546-6 only; the percentage of locations of the interferer's field, 1 to 99",
     .group = ReportGroup::Interferers, .edition6Only = true},
    {.control = "edtRxHeight", .key = "Rx height", .kind = InputKind::Decimal, .caption = "Rx height (m)",
     .reportCaption = "Antenna height", .reportUnit = "m", .firstValue = "10", .member = Member(&StudyEntries::edtRxHeight),
     .tooltip = "Rx height (m): P.1546-6 only; the receiving antenna's height above ground in m, at least 1",
     .group = ReportGroup::Receiver, .edition6Only = true},
    {.control = "cmbRxArea", .key = "Rx area", .kind = InputKind::Choice, .choices = kRxAreaItems,
     .caption = "Rx area", .reportCaption = "Environment", .firstValue = "0", .member = Member(&StudyEntries::cmbRxArea),
     .tooltip = "Rx area: P.1546-6 only; the receiver's surroundings: rural, suburban, urban or dense urban", .group = ReportGroup::Receiver, .edition6Only = true},
    {.control = "edtR2", .key = "R2", .kind = InputKind::Decimal, .caption = "R2 (m)", .reportCaption = "Clutter height R2",
     .reportUnit = "m", .member = Member(&StudyEntries::edtR2),
     .tooltip = "R2 (m): P.1546-6 only; the clutter height around the receiver in m; empty: 10 rural and suburban, 15 urban, "
                "20 dense urban",
     .group = ReportGroup::Receiver, .edition6Only = true},
}), further_rows::MakeRows());
// clang-format on
#pragma GCC diagnostic pop

// The position of the row of `control` in the catalogue, or -1.
constexpr int FindInputIndex(std::string_view control)
{
    // A linear scan in table order that compares the whole control name byte for byte, so case
    // counts: "edtMaximumFS" finds nothing, while "edtMAXIMUMFS" finds the hidden row even though
    // that row has no key. The key column is never searched, so "Frequency" gives -1 and "edtFreq"
    // gives the row's position. The first match wins, so a control listed twice would leave its
    // later row unreachable here. An empty name matches only a row whose control is also empty.
    for (std::size_t i = 0; i < kInputCatalogue.size(); ++i)
        if (kInputCatalogue[i].control == control) return static_cast<int>(i);
    // -1 is the only answer for no row, so a caller that indexes the table must test for it before
    // any cast to an unsigned size, as FindInput does. A swapPartner such as "edtHantInterferer"
    // is a control name, so it can be turned into its row through this lookup; the pairs above
    // name each other both ways.
    return -1;
}

// The row of `control`, or nullptr.
constexpr const InputRow* FindInput(std::string_view control)
{
    // Delegates to the index search, so the two lookups share one matching rule.
    const int index = FindInputIndex(control);
    // The sign is tested before the cast, so -1 never becomes a huge std::size_t index. The
    // pointer points into kInputCatalogue, an inline constexpr variable at namespace scope with
    // static storage duration. It therefore stays valid for the whole run and may be kept, and the
    // caller never owns it.
    return index < 0 ? nullptr : &kInputCatalogue[static_cast<std::size_t>(index)];
}

// The value of a row in `e`: its text (Decimal, Whole, Text), its flag, its
// choice's index (-1: none). Each reads only rows of its kind.
const std::string& InputText(const InputRow& row, const StudyEntries& e);
// A row's EntryMember carries one pointer, chosen by the overload of Member the row calls. That
// overload follows only the member's declared type: a bool member sets `flag`, an int member sets
// `choice`, a std::string member sets `text` and a LeftScaleUnit member sets `unit`. The compiler
// does not tie this to the row's kind, so a new row's kind and member type must be matched by
// hand. For example, chkMarkRanges is a Flag, so its member must be bool for its `flag` pointer to
// be set.
bool InputFlag(const InputRow& row, const StudyEntries& e);
// Choice rows come in two shapes: most reach an int member through `choice`, while gpbLeftScale
// reaches a LeftScaleUnit member through `unit`, as EntryMember describes. A result of -1 means
// none, so a caller that indexes row.choices with it must test for that first. Valid indexes run
// from 0 to choices.size() - 1. For gpbLeftScale, whose items are the five of kLeftScaleItems,
// that is 0 to 4, with 0 being "dBuV/m".
int InputChoice(const InputRow& row, const StudyEntries& e);

// Sets the value of a row in `e`. An index outside the choices chooses none.
void SetInputText(const InputRow& row, StudyEntries& e, std::string text);
// Flag rows keep their first-start value as the text "1" or "0", the form the settings file
// writes, while this setter takes the bool itself. chkWantedETropo, chkInterfererESteady and
// chkInterfererETropo start on; chkKeepOldGraph and chkMarkRanges start off.
void SetInputFlag(const InputRow& row, StudyEntries& e, bool on);
// The bound is the size of the row's own choices span, so the same index can be valid for one row
// and mean none for another. Both -1 and any index at or past the item count give none. The
// clampChoice flag set on rdgPR, rdgPRMode and rdgSeaType governs how a settings-file value past
// the end is read (as the last item). The drop-down rows cmbRXtype, cmbEdition and cmbRxArea leave
// that flag false.
void SetInputChoice(const InputRow& row, StudyEntries& e, int index);

// The value as the settings file writes it: the text, "1"/"0", the index.
std::string InputValue(const InputRow& row, const StudyEntries& e);

// Sets the row to its first-start value.
void SetFirstValue(const InputRow& row, StudyEntries& e);

// The value as the report shows it: the text as entered, the chosen item's
// text or "(none)", "yes"/"no".
std::string InputReportValue(const InputRow& row, const StudyEntries& e);

// Whether a row's text is kept as typed (Decimal, Whole, Text).
constexpr bool IsTextKind(InputKind kind) { return kind != InputKind::Flag && kind != InputKind::Choice; }

}  // namespace fsi
