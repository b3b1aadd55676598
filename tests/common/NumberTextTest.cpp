/*
 * Pins down the conversions between text and numbers. ParseDecimal and ParseWhole accept a narrow
 * syntax and throw an Error that quotes the refused text, and FormatFixed must match printf's %.*f
 * digit for digit. FormatGeneral keeps at most 15 significant digits, Round sends halves to the
 * even neighbour, and the checked math throws instead of yielding infinity. The CommaLocale
 * fixture reruns the conversions under a decimal-comma locale to show they ignore the C locale.
 */
#include "common/Error.h"
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>
#include <string>

namespace {

using fsi::FormatFixed;
using fsi::FormatGeneral;
using fsi::ParseDecimal;
using fsi::ParseWhole;

TEST(ParseDecimal, AcceptsTheDocumentedSyntax)
{
    struct Case {
        const char* text;
        double value;
    } const cases[] = {
        {"160", 160},      {"-2", -2},       {"+7", 7},          {"2.15", 2.15}, {"37.5", 37.5},
        {"  37.5 ", 37.5}, {"\t-30\t", -30}, {".5", 0.5},        {"5.", 5},      {"1e3", 1000},
        {"1.5E-2", 0.015}, {"-0", 0},        {"0.000001", 1e-6}, {"007", 7},
    };
    // EXPECT_EQ compares exactly, so each text must parse to the same double its literal gives;
    // surrounding blanks and tabs, a leading plus and leading zeros are all allowed.
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(ParseDecimal, RefusesOtherTextsWithAMessageNamingThem)
{
    // The refusals include a comma, non-finite words, hex, inner blanks, a bare exponent, 1e400
    // (whose value overflows a double) and a non-ASCII digit.
    for (const char* text : {"", " ", "37,5", "12abc", "nan", "NaN", "inf", "-inf", "infinity", "0x10", "1 000", "1e",
                             "e5", ".", "-", "+-1", "1.2.3", "1e400", "５"}) {
        try {
            ParseDecimal(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseWhole, AcceptsDecimalDigitsInThe32BitRange)
{
    // The lowest value is spelled -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    struct Case {
        const char* text;
        int value;
    } const cases[] = {
        {"300", 300}, {"-30", -30}, {" +5 ", 5}, {"0", 0}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWhole(c.text), c.value) << c.text;
}

TEST(ParseWhole, RefusesFractionsExponentsAndOverflow)
{
    // 2147483648 and -2147483649 are one past each end of the 32-bit range, and '300.5' shows that
    // a fraction is refused rather than truncated.
    for (const char* text : {"300.5", "-25.5", "1e3", "", "abc", "2147483648", "-2147483649", "$10", "12 3"}) {
        try {
            ParseWhole(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(FormatFixed, BehavesLikePrintf)
{
    struct Case {
        double value;
        int width;
        int decimals;
        const char* text;
    } const cases[] = {
        {62.99, 3, 2, "62.99"}, {-3.64, 3, 2, "-3.64"},      {0, 3, 2, "0.00"},
        {5.7, 4, 1, " 5.7"},    {0.0, 4, 1, " 0.0"},         {-21.3, 4, 1, "-21.3"},
        {100, 4, 1, "100.0"},   {19.3, 10, 1, "      19.3"}, {14.2824, 5, 2, "14.28"},
        {8.05, 5, 2, " 8.05"},  {-0.001, 3, 2, "-0.00"},     {2.675, 3, 2, "2.67"},  // binary 2.67499999...
        {0.125, 3, 2, "0.12"},  {0.375, 3, 2, "0.38"},       {1e20, 3, 1, "100000000000000000000.0"},
    };
    // Width is a minimum, as in printf: 1e20 with width 3 still prints all its digits. 0.125
    // becomes 0.12 and 0.375 becomes 0.38 because exact binary halves go to the even digit.
    for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(FormatFixed, AgreesWithPrintfOnManyValues)
{
    // Includes exact binary halves (x.125, x.375) and values a hair beside a
    // decimal half, where a shortcut through value * 100 would go wrong.
    std::mt19937_64 rng(1546);
    std::uniform_real_distribution<double> wide(-2000, 2000);
    std::vector<double> values = {0.125,         -0.125, 0.375, 2.675, 1.005,
                                  -1.005,        1e-9,   -1e-9, 0,     -0.0,
                                  999999999.995, 1e9,    4.35,  0.045, 1.0000000000000002};
    for (int i = 0; i < 200000; ++i) values.push_back(wide(rng));
    // Each of these is a whole thousandth plus 0.0005, so its rounding to 3 decimals hinges on
    // which side of the half its binary value lies.
    for (int i = 0; i < 20000; ++i) values.push_back(std::round(wide(rng) * 1000) / 1000 + 0.0005);
    for (double v : values) {
        for (int decimals : {0, 1, 2, 3, 6}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            // Width 0 asks for no padding, so the result must equal the plain snprintf text;
            // ASSERT stops at the first mismatch instead of reporting over a million comparisons.
            ASSERT_EQ(FormatFixed(v, 0, decimals), expected) << v;
        }
    }
}

TEST(FormatGeneral, FifteenSignificantDigitsWithoutTrailingZeros)
{
    struct Case {
        double value;
        const char* text;
    } const cases[] = {
        {70, "70"},
        {913.0 / 300, "3.04333333333333"},
        {555.0 / 90, "6.16666666666667"},
        {-150, "-150"},
        {299.6, "299.6"},
        {0.1, "0.1"},
        {1, "1"},
        {0, "0"},
        {-0.5, "-0.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
    };
    // 913/300 ends in 333 at fifteen digits, while 555/90 rounds its last digit up to 7; 1e15 and
    // 1e-6 switch to an E exponent, but 0.00001 stays positional.
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(FormatWholeZeroPadded, LikePrintfZeroFlag)
{
    struct Case {
        std::int64_t value;
        int digits;
        const char* text;
    } const cases[] = {{5, 2, "05"},    {12, 2, "12"}, {123, 2, "123"}, {2012, 4, "2012"},
                       {33, 4, "0033"}, {0, 2, "00"},  {-5, 3, "-005"}, {7, 0, "7"}};
    // digits counts only the digits, not the sign, so -5 with 3 digits gives -005; 0 digits pads
    // nothing.
    for (const auto& c : cases) EXPECT_EQ(fsi::FormatWholeZeroPadded(c.value, c.digits), c.text) << c.value;
}

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double value;
        std::int64_t rounded;
    } const cases[] = {
        {2.5, 2},      {3.5, 4},
        {-2.5, -2},    {-3.5, -4},
        {0.5, 0},      {1.5, 2},
        {5.5, 6},      {4.5, 4},
        {-0.5, 0},     {2.4999999999999996, 2},
        {30.4333, 30}, {460.00, 460},
        {-1.2, -1},    {-1.7, -2},
        {19.5, 20},    {4503599627370497.0, 4503599627370497},
    };
    // 4503599627370497 is 2 to the 52nd plus one, where doubles are spaced 1 apart, so it must
    // come back unchanged; 2.4999999999999996 is the double just below 2.5 and rounds down.
    for (const auto& c : cases) EXPECT_EQ(fsi::Round(c.value), c.rounded) << c.value;
}

TEST(Round, RefusesWhatHasNoWholeNumber)
{
    // -1e19 and 9.3e18 lie beyond the int64 range of about 9.22e18, so like NaN and infinity they
    // have no whole number.
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), -1e19, 9.3e18})
        EXPECT_THROW(fsi::Round(v), fsi::Error) << v;
}

TEST(CheckedMath, NamesTheQuantityInsteadOfReturningInfinity)
{
    EXPECT_DOUBLE_EQ(fsi::CheckedLog10(1000, "x"), 3);
    try {
        // The error message must carry the quantity name passed in, so the user learns which value
        // was zero.
        fsi::CheckedLog10(0, "e.r.p. of the wanted transmitter in W");
        ADD_FAILURE();
    } catch (const fsi::Error& e) {
        EXPECT_NE(std::string(e.what()).find("e.r.p. of the wanted transmitter in W"), std::string::npos);
    }
    EXPECT_THROW(fsi::CheckedLog10(-1, "x"), fsi::Error);
    EXPECT_THROW(fsi::CheckedDivide(1, 0, "x"), fsi::Error);
    EXPECT_EQ(fsi::CheckedDivide(913, 300, "x"), 913.0 / 300);
}

// Qt switches the C locale to the user's at start-up. Under a German locale
// printf and strtod use a decimal comma; our conversions must not.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "fsi-test-locales";
        std::filesystem::create_directories(dir);
        // localedef compiles de_DE into a private folder; a failed run is tolerated when an
        // earlier run already left the locale there.
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8"))
            FAIL() << "could not generate the de_DE.UTF-8 locale (is the 'locales' package installed?)";
        // LOCPATH points the C library at that folder, so setlocale can find the locale just
        // built.
        setenv("LOCPATH", dir.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override
    {
        // Restoring the C locale and clearing LOCPATH keeps later tests in the same process free
        // of the comma.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
};

TEST_F(CommaLocale, ConversionsKeepThePoint)
{
    // The locale is really in force: the C library now writes a comma.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3.2f", 37.5);
    ASSERT_STREQ(buf, "37,50");

    EXPECT_EQ(ParseDecimal("37.5"), 37.5);
    EXPECT_THROW(ParseDecimal("37,5"), fsi::Error);
    EXPECT_EQ(ParseWhole("-30"), -30);
    EXPECT_EQ(FormatFixed(37.5, 3, 2), "37.50");
    EXPECT_EQ(FormatFixed(-21.34, 4, 1), "-21.3");
    EXPECT_EQ(FormatGeneral(913.0 / 300), "3.04333333333333");
    EXPECT_EQ(FormatGeneral(1e-6), "1E-6");
}

}  // namespace
