/*
 * Tests the pieces behind the six-character locator: character values, the validity check,
 * decoding to the centre of the subsquare, degree-minute-second formatting, and
 * ComputeLocatorLabels. ComputeLocatorLabels upper-cases both fields, checks length and then
 * validity, and fills nine labels in a fixed order. It also counts characters the way the field
 * does.
 */
#include "common/Error.h"
#include "common/NumberText.h"
#include "geo/Geo.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace fsi {
namespace {

// Letters of either case map to 0..25 and digits to 0..9. Every other character gives -1,
// including the ASCII neighbours of these ranges ('@', '[', '`', '{', '/', ':').
TEST(LocatorCharValue, LettersAndDigits)
{
    const struct {
        char c;
        int value;
    } cases[] = {{'A', 0},  {'J', 9},  {'Z', 25}, {'a', 0},  {'z', 25}, {'0', 0},  {'9', 9},  {'@', -1},
                 {'[', -1}, {'`', -1}, {'{', -1}, {'/', -1}, {':', -1}, {' ', -1}, {'\0', -1}};
    for (const auto& c : cases) EXPECT_EQ(LocatorCharValue(c.c), c.value) << "'" << c.c << "'";
}

// The expected results follow the pattern letter, letter, digit, digit, letter, letter. Any letter
// A-Z is accepted in the letter places, so ZZ99ZZ is valid, while letter O in a digit place, a
// space, a seventh character or a non-ASCII letter makes the text invalid.
TEST(IsValidLocator, LettersAndDigitsInTheirPlaces)
{
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"JO20EU", true},
        {"jo20eu", true},
        {"AA00AA", true},
        {"ZZ99ZZ", true},
        {"JO2OEU", false},  // letter O for
                            // the digit 0
        {"J020EU", false},
        {"JO20E1", false},
        {"1O20EU", false},
        {"JO20EU1", false},
        {"JO20", false},
        {"", false},
        {"JO20E ", false},
        {"JO20E@", false},
        {"JO20E[", false},
        {"JO:0EU", false},
        {"JO20Eü", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidLocator(c.text), c.valid) << c.text;
}

// The expected values fit this arithmetic for JO20EU. Longitude: J=9 gives 9*20-180 = 0, digit 2
// adds 2*2 = 4, E=4 adds 4/12 = 0.3333, and the half subsquare adds 1/24 = 0.041667, giving 4.375.
// Latitude: O=14 gives 14*10-90 = 50, U=20 adds 20/24 = 0.8333, and the half subsquare adds 1/48,
// giving 50.854167.
TEST(Locator, DecodesTheCentreOfTheSubsquare)
{
    const struct {
        const char* text;
        const char *lon, *slon, *lat, *slat;
    } cases[] = {
        {"JO20EU", "4.375000", "4E22  30.0", "50.854167", "50N51  15.0"},
        {"JO20SN", "5.541667", "5E32  30.0", "50.562500", "50N33  45.0"},
        {"jo20eu", "4.375000", "4E22  30.0", "50.854167", "50N51  15.0"},
        {"AA00AA", "-179.958333", "179W57  30.0", "-89.979167", "89S58  45.0"},
        {"RR99XX", "179.958333", "179E57  30.0", "89.979167", "89N58  45.0"},
        {"ZZ99ZZ", "340.125000", "340E7  30.0", "170.062500", "170N3  45.0"},
        {"JJ00AA", "0.041667", "0E2  30.0", "0.020833", "0N1  15.0"},
        {"II99XX", "-0.041667", "0W2  30.0", "-0.020833", "0S1  15.0"},
        {"JJ00YZ", "2.041667", "2E2  30.0", "1.062500", "1N3  45.0"},  // beyond X: outside the square
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No clamping takes place: ZZ99ZZ yields 340.125 and 170.0625, and subsquare letters past
        // X (JJ00YZ) land outside their square.
        const double lon = LocatorLongitude(c.text);
        const double lat = LocatorLatitude(c.text);
        EXPECT_EQ(FormatFixed(lon, 5, 6), c.lon);
        EXPECT_EQ(FormatLongitude(lon), c.slon);
        EXPECT_EQ(FormatFixed(lat, 5, 6), c.lat);
        EXPECT_EQ(FormatLatitude(lat), c.slat);
    }
}

// Each text that fails validity raises Error from both decoders rather than returning a value.
TEST(Locator, DecoderRefusesATextThatIsNoLocator)
{
    // A short text would otherwise be read beyond its end.
    for (const char* text : {"JO20", "", "JO2OEU", "JO20EU1"}) {
        EXPECT_THROW(LocatorLongitude(text), Error) << text;
        EXPECT_THROW(LocatorLatitude(text), Error) << text;
    }
}

// The format is degrees, hemisphere letter, whole minutes, then seconds with one decimal
// right-aligned in five places. For example, 4.375 gives 4 degrees, 0.375*60 = 22.5 minutes, so 22
// minutes and 30.0 seconds. Zero takes W and S because only positive values are east or north.
TEST(FormatDegreesMinutesSeconds, HemisphereAndFields)
{
    const struct {
        double value;
        const char *lon, *lat;
    } cases[] = {
        {4.375, "4E22  30.0", "4N22  30.0"},
        {50.854167, "50E51  15.0", "50N51  15.0"},
        {-0.125, "0W7  30.0", "0S7  30.0"},
        {-4.375, "4W22  30.0", "4S22  30.0"},
        {0.0, "0W0   0.0", "0S0   0.0"},  // zero is not east or north
        {12.0, "12E0   0.0", "12N0   0.0"},
        {1.5083333, "1E30  30.0", "1N30  30.0"},
        {1e12, "1000000000000E0   0.0", "1000000000000N0   0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatLongitude(c.value), c.lon) << c.value;
        EXPECT_EQ(FormatLatitude(c.value), c.lat) << c.value;
    }
}

// ---- The locator calculator's action -------------------------------------

using Labels = std::array<std::string, 9>;

// The nine labels in display order: first locator's longitude pair and latitude pair, then the
// second locator's, then the distance.
const Labels kJO20EUtoJO20SN = {"4.375000",   "4E22  30.0", "50.854167",   "50N51  15.0", "5.541667",
                                "5E32  30.0", "50.562500",  "50N33  45.0", " 88.3  km"};

// Fields come back upper-cased in loc1/loc2. Swapping the fields swaps the two label groups but
// keeps the distance. Two opposite corner subsquares, AA00AA and RR99XX, give 20011.4 km.
TEST(ComputeLocatorLabels, DecodedLabelsInTheirOrder)
{
    const struct {
        const char *field1, *field2, *loc1, *loc2;
        Labels labels;
    } cases[] = {
        {"JO20EU", "JO20SN", "JO20EU", "JO20SN", kJO20EUtoJO20SN},
        {"jo20eu", "Jo20sN", "JO20EU", "JO20SN", kJO20EUtoJO20SN},
        {"JO20SN",
         "JO20EU",
         "JO20SN",
         "JO20EU",
         {"5.541667", "5E32  30.0", "50.562500", "50N33  45.0", "4.375000", "4E22  30.0", "50.854167", "50N51  15.0",
          " 88.3  km"}},
        {"JO20EU",
         "jo20eu",
         "JO20EU",
         "JO20EU",
         {"4.375000", "4E22  30.0", "50.854167", "50N51  15.0", "4.375000", "4E22  30.0", "50.854167", "50N51  15.0",
          "  0.0  km"}},
        {"AA00AA",
         "RR99XX",
         "AA00AA",
         "RR99XX",
         {"-179.958333", "179W57  30.0", "-89.979167", "89S58  45.0", "179.958333", "179E57  30.0", "89.979167",
          "89N58  45.0", "20011.4  km"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field1) + " " + c.field2);
        const LocatorCalculation calc = ComputeLocatorLabels(c.field1, c.field2);
        EXPECT_EQ(calc.outcome, LocatorOutcome::Decoded);
        EXPECT_EQ(calc.loc1, c.loc1);
        EXPECT_EQ(calc.loc2, c.loc2);
        EXPECT_EQ(calc.labels.InOrder(), c.labels);
    }
}

// Both lengths are checked before either is validated, so JO2OEU with JO20 is WrongLength. On any
// failure loc1/loc2 still hold the upper-cased fields and every label stays empty.
TEST(ComputeLocatorLabels, LengthIsCheckedBeforeValidityAndNothingIsShown)
{
    const struct {
        const char *field1, *field2, *loc1, *loc2;
        LocatorOutcome outcome;
    } cases[] = {
        {"JO20", "JO20SN", "JO20", "JO20SN", LocatorOutcome::WrongLength},
        {"JO20EU", "jo20", "JO20EU", "JO20", LocatorOutcome::WrongLength},
        {"JO2OEU", "JO20", "JO2OEU", "JO20", LocatorOutcome::WrongLength},  // length first
        {"JO20EUX", "JO20SN", "JO20EUX", "JO20SN", LocatorOutcome::WrongLength},
        {"", "", "", "", LocatorOutcome::WrongLength},
        {"JO2OEU", "JO20SN", "JO2OEU", "JO20SN", LocatorOutcome::InvalidLocator},
        {"jo2oeu", "JO20SN", "JO2OEU", "JO20SN", LocatorOutcome::InvalidLocator},  // still upper-cased
        {"JO20EU", "JO20S1", "JO20EU", "JO20S1", LocatorOutcome::InvalidLocator},
        {"JO20EU", "JO 0SN", "JO20EU", "JO 0SN", LocatorOutcome::InvalidLocator},
        {"JO20Eü", "JO20SN", "JO20Eü", "JO20SN", LocatorOutcome::InvalidLocator},  // six characters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field1) + " " + c.field2);
        const LocatorCalculation calc = ComputeLocatorLabels(c.field1, c.field2);
        EXPECT_EQ(calc.outcome, c.outcome);
        EXPECT_EQ(calc.loc1, c.loc1);
        EXPECT_EQ(calc.loc2, c.loc2);
        EXPECT_EQ(calc.labels.InOrder(), Labels{});
    }
    // The same text is written by the locator sub-command on invalid input.
    EXPECT_EQ(kLocatorErrorMessage, "WW locator error ?!");
}

// The count is in UTF-16 units: ü and € count one each and an emoji counts two. Upper-casing
// touches only ASCII letters and leaves ü and '-' as they are.
TEST(ComputeLocatorLabels, CountsCharactersAsTheWindowDoes)
{
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(CharacterCount("JO20EU"), 6u);
    EXPECT_EQ(CharacterCount("JO20Eü"), 6u);
    EXPECT_EQ(CharacterCount("JO20E€"), 6u);
    EXPECT_EQ(CharacterCount("JO20E😀"), 7u);  // a surrogate pair in the field
    EXPECT_EQ(LocatorUpperCase("jo20eü-x"), "JO20Eü-X");
}

}  // namespace
}  // namespace fsi
