/*
 * Reads and writes geographic positions and computes the great-circle distance between two points.
 * ComputeDistanceLabel rewrites four position fields in place from "degrees minutes" into decimal
 * degrees, checks their ranges through Coordinate, and formats the distance. ComputeLocatorLabels
 * upper-cases two six-character grid locators, checks their length and form, decodes each to the
 * centre of its square, and fills nine labels with decimal and degree-minute-second texts and the
 * distance. Failures are thrown as fsi::Error, and ForEntry or Coordinate names the field
 * concerned.
 */
#include "geo/Geo.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace fsi {
namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kCircumferenceKm = 40032.0;

[[noreturn]] void ThrowNotAPosition(std::string_view text)
{
    throw Error("'" + EchoText(text) + "' is not a valid position (dd.dddd or dd mm.mm)");
}

bool StartsWithMinus(std::string_view part)
{
    // Leading blanks are skipped, so " -5" counts as negative.
    const auto first = part.find_first_not_of(" \t");
    return first != std::string_view::npos && part[first] == '-';
}

// Degrees (whole part) and minutes (with seconds as a fraction of a minute)
// of a magnitude, followed by the seconds as "%5.1f".
std::string FormatDegreesMinutesSeconds(double value, char positive, char negative)
{
    // Works on the magnitude, and the letter carries the sign; exactly zero takes the negative
    // letter. For -3.5: degrees 3, m 30, minutes 30, s 0, giving "3W30   0.0".
    const double a = std::fabs(value);
    const double degrees = std::floor(a);
    const double m = (a - degrees) * 60.0;
    const double minutes = std::floor(m);
    const double s = (m - minutes) * 60.0;
    // FormatFixed with no decimals writes a whole double exactly, even one far
    // beyond the range of int.
    return FormatFixed(degrees, 1, 0) + (value > 0 ? positive : negative) + FormatFixed(minutes, 1, 0) + " " +
           FormatFixed(s, 5, 1);
}

void RequireLocator(std::string_view text)
{
    if (!IsValidLocator(text)) throw Error(std::string(kLocatorErrorMessage));
}

}  // namespace

double GreatCircleDistance(double lonA, double latA, double lonB, double latB)
{
    // Identical points give exactly 0 without any trigonometry.
    if (lonA == lonB && latA == latB) return 0.0;
    const long double phiA = latA * kDegToRad;
    const long double phiB = latB * kDegToRad;
    const long double deltaLambda = (lonB - lonA) * kDegToRad;
    // Extended precision keeps the rounding error of the sum far below the
    // spacing of doubles near 1, so the one rounding to double cannot leave
    // [-1, 1] and the square root below is always defined.
    const long double sum = std::sin(phiA) * std::sin(phiB) + std::cos(phiA) * std::cos(phiB) * std::cos(deltaLambda);
    const double x = static_cast<double>(sum);
    // acos(x) written with atan2: accurate for nearby and for almost
    // antipodal points, where acos loses its digits.
    const double c = std::atan2(std::sqrt((1.0 + x) * (1.0 - x)), x);
    // For x = 0: (π/2) · 40032 / 2π = 10008 km.
    return c * kCircumferenceKm / (2.0 * std::numbers::pi);
}

std::string NormalizePositionText(std::string_view text)
{
    // A text without a blank is returned unchanged and is parsed later by Coordinate. With a
    // blank, it must be "degrees minutes" with exactly one blank.
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) return std::string(text);
    if (text.find(' ', blank + 1) != std::string_view::npos) ThrowNotAPosition(text);
    const std::string_view degreesText = text.substr(0, blank);
    const std::string_view minutesText = text.substr(blank + 1);
    // Only the degrees carry a sign: "-50 -30" is refused.
    if (StartsWithMinus(minutesText)) ThrowNotAPosition(text);
    double degrees = 0;
    double minutes = 0;
    try {
        degrees = ParseDecimal(degreesText);
        minutes = ParseDecimal(minutesText);
    } catch (const Error&) {
        // Name what the user typed: "'' is not a valid ..." for " 50" would
        // not tell which field is wrong.
        ThrowNotAPosition(text);
    }
    // The minutes take the sign of the degrees text. "-50 30" gives -50.5, and "-0 30" gives -0.5
    // even though its degrees parse to zero.
    const double value = StartsWithMinus(degreesText) ? degrees - minutes / 60.0 : degrees + minutes / 60.0;
    if (!std::isfinite(value)) ThrowNotAPosition(text);
    // Written back with four decimals: "-50 30" becomes "-50.5000".
    return FormatFixed(value, 6, 4);
}

int LocatorCharValue(char c)
{
    // Letters of either case map to 0..25 and digits to 0..9. Callers validate the text first, so
    // -1 is not reached in decoding.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= '0' && c <= '9') return c - '0';
    return -1;
}

bool IsValidLocator(std::string_view text)
{
    if (text.size() != 6) return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return isLetter(text[0]) && isLetter(text[1]) && isDigit(text[2]) && isDigit(text[3]) && isLetter(text[4]) &&
           isLetter(text[5]);
}

double LocatorLongitude(std::string_view text)
{
    RequireLocator(text);
    // The first letter steps 20°, the first digit 2°, from -180. The fifth character steps 5
    // minutes, plus half a step for the centre. "JN58td": 180 + 10 - 180 = 10, then t = 19 gives
    // 19.5 / 12 · 60 = 97.5 minutes, so 11.625.
    const int whole = 20 * LocatorCharValue(text[0]) + 2 * LocatorCharValue(text[2]) - 180;
    const double minutes = (LocatorCharValue(text[4]) + 0.5) / 12.0 * 60.0;
    return whole + minutes / 60.0;
}

double LocatorLatitude(std::string_view text)
{
    RequireLocator(text);
    // The second letter steps 10°, the second digit 1°, from -90. The sixth character steps 2.5
    // minutes. "JN58td": 130 + 8 - 90 = 48, then d = 3 gives 8.75 minutes, so about 48.1458.
    const int whole = 10 * LocatorCharValue(text[1]) + LocatorCharValue(text[3]) - 90;
    const double minutes = (LocatorCharValue(text[5]) + 0.5) / 24.0 * 60.0;
    return whole + minutes / 60.0;
}

std::string FormatLongitude(double value) { return FormatDegreesMinutesSeconds(value, 'E', 'W'); }

std::string FormatLatitude(double value) { return FormatDegreesMinutesSeconds(value, 'N', 'S'); }

std::string DistanceLabelText(double km) { return FormatFixed(km, 5, 1) + "  km"; }

namespace {

// A position read from its field, refused outside the globe's range.
double Coordinate(const std::string& text, std::string_view entry, bool latitude)
{
    const double value = ParseEntryDecimal(text, entry);
    const double limit = latitude ? 90 : 180;
    // The bounds are inclusive, and the negated test also refuses NaN.
    if (!(value >= -limit && value <= limit))
        throw Error(std::string(latitude ? "Latitude" : "Longitude") + " '" + EchoText(text) + "' is outside -" +
                        FormatGeneral(limit) + " to " + FormatGeneral(limit) + " degrees",
                    std::string(entry));
    return value;
}

}  // namespace

std::string ComputeDistanceLabel(PositionFields& fields)
{
    // Fields are normalized in this order, and the first bad one throws. The ones before it have
    // already been rewritten.
    const std::pair<std::string*, std::string_view> named[] = {{&fields.edtLATA, "edtLATA"},
                                                               {&fields.edtLONA, "edtLONA"},
                                                               {&fields.edtLATB, "edtLATB"},
                                                               {&fields.edtLONB, "edtLONB"}};
    // Not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& item : named) {
        std::string* const field = item.first;
        *field = ForEntry(item.second, [&] { return NormalizePositionText(*field); });
    }
    const double lonA = Coordinate(fields.edtLONA, "edtLONA", false);
    const double latA = Coordinate(fields.edtLATA, "edtLATA", true);
    const double lonB = Coordinate(fields.edtLONB, "edtLONB", false);
    const double latB = Coordinate(fields.edtLATB, "edtLATB", true);
    return DistanceLabelText(GreatCircleDistance(lonA, latA, lonB, latB));
}

std::array<std::string, 9> LocatorLabels::InOrder() const
{
    // The label order the caller relies on: point 1 longitude pair, latitude pair, then point 2,
    // then the distance.
    return {lblLON1, lblSLON1, lblLAT1, lblSLAT1, lblLON2, lblSLON2, lblLAT2, lblSLAT2, lblDXWWloc};
}

std::string LocatorUpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Counts UTF-16 units: continuation bytes are skipped, and a four-byte lead counts two.
        // "é" (two bytes) counts 1, so "éB12cd" counts 6 and is reported as InvalidLocator, not
        // WrongLength.
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        count += c >= 0xF0 ? 2 : 1;        // beyond the BMP: a surrogate pair
    }
    return count;
}

LocatorCalculation ComputeLocatorLabels(std::string_view field1, std::string_view field2)
{
    LocatorCalculation result;
    result.loc1 = LocatorUpperCase(field1);
    result.loc2 = LocatorUpperCase(field2);
    // Length is checked before form, which decides between WrongLength and InvalidLocator.
    if (CharacterCount(result.loc1) != 6 || CharacterCount(result.loc2) != 6) {
        result.outcome = LocatorOutcome::WrongLength;
        return result;
    }
    if (!IsValidLocator(result.loc1) || !IsValidLocator(result.loc2)) {
        result.outcome = LocatorOutcome::InvalidLocator;
        return result;
    }
    const double lon1 = LocatorLongitude(result.loc1);
    const double lat1 = LocatorLatitude(result.loc1);
    const double lon2 = LocatorLongitude(result.loc2);
    const double lat2 = LocatorLatitude(result.loc2);
    LocatorLabels& labels = result.labels;
    // Six decimals, padded to a width of five, so "11.625000".
    labels.lblLON1 = FormatFixed(lon1, 5, 6);
    labels.lblSLON1 = FormatLongitude(lon1);
    labels.lblLAT1 = FormatFixed(lat1, 5, 6);
    labels.lblSLAT1 = FormatLatitude(lat1);
    labels.lblLON2 = FormatFixed(lon2, 5, 6);
    labels.lblSLON2 = FormatLongitude(lon2);
    labels.lblLAT2 = FormatFixed(lat2, 5, 6);
    labels.lblSLAT2 = FormatLatitude(lat2);
    labels.lblDXWWloc = DistanceLabelText(GreatCircleDistance(lon1, lat1, lon2, lat2));
    result.outcome = LocatorOutcome::Decoded;
    return result;
}

}  // namespace fsi
