#pragma once

// The two geographic utilities of the "Parameters" tab: the distance
// calculator (two positions typed as latitude and longitude) and the WW
// (Maidenhead) locator calculator. Nothing here knows about Qt: the window
// hands over its field texts and shows the texts it gets back, and fsi-study
// calls the same functions.
//
// Positions are decimal degrees, latitudes positive north, longitudes
// positive east. Texts are UTF-8.
//
// Position texts, as typed in the four fields of the distance calculator:
//   - decimal degrees: one decimal number, "50.8455";
//   - degrees and decimal minutes: the degrees, exactly one blank (character
//     32), the minutes, "50 30.5".
// Each number is read by fsi::ParseDecimal: an optional "+" or "-", digits
// with at most one "." as the decimal point, an optional exponent ("5e1");
// tabs next to a number are ignored; no decimal comma, no "nan" or "inf".
// In the degrees-and-minutes form:
//   - a minus sign on the degrees applies to the minutes as well, because a
//     user typing a western or southern position means it so: "-4 30" is
//     -4.5 and "-0 30" is -0.5 (the sign is taken from the text, since -0
//     as a number has none to give);
//   - the minutes carry no sign of their own: "4 -30" is refused;
//   - a text with more than one blank ("50 30 15", "50  30", "50 30 ") is
//     refused rather than read as something the user did not mean; a blank
//     at the start or the end leaves an empty part, which is not a number.
// A text without a blank that is no number fails with ParseDecimal's
// message; a degrees-and-minutes text that cannot be read fails with
// "'<text>' is not a valid position (dd.dddd or dd mm.mm)".

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fsi {

// Great-circle distance in km between A and B on a sphere of 40032 km
// circumference. Arguments in degrees, in this order: longitude A, latitude
// A, longitude B, latitude B. Equal points give exactly 0. Never fails for
// finite arguments.
double GreatCircleDistance(double lonA, double latA, double lonB, double latB);

// The text a position field holds after the distance calculator has run: a
// text without a blank is returned unchanged (it is read later as decimal
// degrees); a degrees-and-minutes text is returned in decimal degrees,
// "%6.4f" ("50 30" -> "50.5000"). Throws fsi::Error naming the unreadable
// text.
std::string NormalizePositionText(std::string_view text);

// The value of one locator character: "A" to "Z" (or "a" to "z") count 0 to
// 25, "0" to "9" count 0 to 9; any other character gives -1.
int LocatorCharValue(char c);

// True when the text is six characters long with letters at positions 1, 2,
// 5 and 6 and digits at 3 and 4. Letter case does not matter, and every
// letter A to Z is accepted in every letter position.
bool IsValidLocator(std::string_view text);

// Longitude and latitude in degrees of the centre of the locator's
// subsquare. Letters beyond the usual ranges are decoded by the same
// formulas (a longitude beyond 180, a latitude beyond 90, a centre outside
// its square) and come back as they are. Throw fsi::Error with
// kLocatorErrorMessage for a text that fails IsValidLocator.
double LocatorLongitude(std::string_view text);
double LocatorLatitude(std::string_view text);

// Degrees, hemisphere letter, minutes, one blank and the seconds as
// "%5.1f": 4.375 -> "4E22  30.0", -0.125 -> "0W7  30.0". Zero counts as
// west (south).
std::string FormatLongitude(double value);
std::string FormatLatitude(double value);

// A distance as the two calculators show it: "%5.1f" and "  km".
std::string DistanceLabelText(double km);

// ---- The distance calculator --------------------------------------------

// The four position fields, named after the window's edits.
struct PositionFields {
    std::string edtLATA;
    std::string edtLONA;
    std::string edtLATB;
    std::string edtLONB;
};

// The calculator's whole action. Rewrites each field with
// NormalizePositionText (latitude A, longitude A, latitude B, longitude B,
// one after the other), reads the four texts as decimal degrees and returns
// the text of lblDX. Throws fsi::Error at the first unreadable text; fields
// rewritten before it keep their new text, so the window copies the fields
// back into its edits whether the call returns or throws.
std::string ComputeDistanceLabel(PositionFields& fields);

// ---- The WW locator calculator ------------------------------------------

// The message the locator calculator shows in a plain message box (OK
// button, no error icon) for a six-character text that is not a locator.
inline constexpr std::string_view kLocatorErrorMessage = "WW locator error ?!";

// The nine result texts, in the order the calculator fills them.
struct LocatorLabels {
    std::string lblLON1;
    std::string lblSLON1;
    std::string lblLAT1;
    std::string lblSLAT1;
    std::string lblLON2;
    std::string lblSLON2;
    std::string lblLAT2;
    std::string lblSLAT2;
    std::string lblDXWWloc;

    std::array<std::string, 9> InOrder() const;
};

enum class LocatorOutcome {
    WrongLength,     // a text is not six characters long: nothing to show
    InvalidLocator,  // show kLocatorErrorMessage, write no label
    Decoded,         // show `labels`
};

struct LocatorCalculation {
    // The field texts in upper case (only a to z change). The window writes
    // a text back where it differs from the field, and that change clears the
    // nine labels, whatever the outcome.
    std::string loc1;
    std::string loc2;
    LocatorOutcome outcome = LocatorOutcome::WrongLength;
    LocatorLabels labels;  // set only for Decoded
};

// A to Z for a to z, every other character as it is.
std::string LocatorUpperCase(std::string_view text);

// Length of a UTF-8 text in the window's characters (UTF-16 code units), so
// that "JO20Eü" counts six as it does in the field and is refused as no
// locator rather than taken for a text of the wrong length.
std::size_t CharacterCount(std::string_view text);

// The calculator's whole action on the two field texts.
LocatorCalculation ComputeLocatorLabels(std::string_view field1, std::string_view field2);

}  // namespace fsi
