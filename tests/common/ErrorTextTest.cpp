/*
 * Checks the text helpers behind error messages. ErrorBoxText adds a full stop, and FailureText
 * words a lack of memory. EchoText makes typed text visible and cuts it at 80 characters. The file
 * messages use the system's English reason. ParseDecimal echoes the bad text, and RequireFinite
 * and Round stop on infinity and NaN.
 */
#include "common/ErrorText.h"
#include "common/Error.h"
#include "common/NumberText.h"

#include <cerrno>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxText, FullStopOnlyAfterCharactersSortingAfterThePoint)
{
    struct Case {
        const char* message;
        const char* shown;
    } const cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Unable to write to /tmp/x.ini", "Unable to write to /tmp/x.ini."},
        {"ends in digit 5", "ends in digit 5."},
        {"WW locator error ?!", "WW locator error ?!"},
        {"already a sentence.", "already a sentence."},
        {"trailing blank ", "trailing blank "},
        {"(see --help)", "(see --help)"},
        {"unit dBµ", "unit dBµ."},  // a non-ASCII last character sorts after "."
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fsi::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(FailureText, LackOfMemoryInWordsOtherFailuresAsTheyTellThemselves)
{
    EXPECT_EQ(fsi::FailureText(std::bad_alloc(), "the action"), "Not enough memory to go on: the action stopped.");
    EXPECT_EQ(fsi::FailureText(std::runtime_error("Disk on fire"), "the action"), "Disk on fire.");
}

}  // namespace

namespace {

TEST(EchoText, ControlCharactersShowAndLongTextsAreCut)
{
    using namespace std::string_literals;
    struct Case {
        std::string typed;
        std::string echoed;
    } const cases[] = {
        {"450", "450"},
        {"\x0b"
         "450\x0c",
         "\\x0b450\\x0c"},
        {"4.\0"
         "5"s,
         "4.\\0"
         "5"},
        {"a\tb\r\nc\x7f", "a\\tb\\r\\nc\\x7f"},
        {"dBµV/m", "dBµV/m"},
        {std::string(80, 'a'), std::string(80, 'a')},
        {std::string(81, 'a'), std::string(80, 'a') + "…"},
        {std::string(131040, '9'), std::string(80, '9') + "…"},
        {std::string(79, 'a') + "µµ", std::string(79, 'a') + "µ…"},  // cut between characters, not bytes
        // Bytes that are no UTF-8 show escaped, each counted as a character.
        {"\xE9t\xE9", "\\xe9t\\xe9"},
        {std::string(200, '\x80'),
         [] {
             std::string s;
             for (int i = 0; i < 80; ++i) s += "\\x80";
             return s + "…";
         }()},
        {"\xC0\xAF", "\\xc0\\xaf"},           // an overlong "/"
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xF0\x9F\x99", "\\xf0\\x9f\\x99"},  // a character cut short
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        // The C1 controls (CSI, NEL) act on terminals as the C0 ones do.
        {"a\xC2\x9B"
         "31m\xC2\x85",
         "a\\u009b31m\\u0085"},
        {"\x1b[2J", "\\x1b[2J"},
    };
    for (const auto& c : cases) EXPECT_EQ(fsi::EchoText(c.typed), c.echoed) << c.echoed;
}

TEST(FileMessages, NameShownSafelyAndTheSystemsReason)
{
    EXPECT_EQ(fsi::WriteFailure("full/l.csv", ENOSPC), "Unable to write to full/l.csv: No space left on device");
    EXPECT_EQ(fsi::ReadFailure("in\x1b]0;x\a.csv", EISDIR), "Unable to read in\\x1b]0;x\\x07.csv: Is a directory");
    // A file name is cut to 80 characters like any echoed text.
    EXPECT_EQ(fsi::WriteFailure(std::string(100, 'n'), EACCES),
              "Unable to write to " + std::string(80, 'n') + "…: Permission denied");
    // In English whatever the locale says: Qt sets the user's.
    EXPECT_EQ(fsi::SystemReason(EISDIR), "Is a directory");
    // VisibleText escapes without cutting, so all 100 characters stay.
    EXPECT_EQ(fsi::VisibleText(std::string(100, 'v') + "\n"), std::string(100, 'v') + "\\n");
}

TEST(EchoText, ParseErrorsEchoTheTextVisibly)
{
    using namespace std::string_literals;
    struct Case {
        std::string typed;
        std::string message;
    } const cases[] = {
        {"\x0b"
         "450",
         "'\\x0b450' is not a valid floating point value"},
        {"4.\0"
         "5"s,
         "'4.\\0"
         "5' is not a valid floating point value"},
        {std::string(100, '1') + "x", "'" + std::string(80, '1') + "…' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        try {
            fsi::ParseDecimal(c.typed);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const fsi::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(RequireFinite, NonFiniteResultsNameTheirEntry)
{
    // A finite value, even 1e308, comes back unchanged.
    EXPECT_EQ(fsi::RequireFinite(1e308, "x", "edtFreq"), 1e308);
    for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        try {
            fsi::RequireFinite(bad, "The voltage", "edtRxAntGain");
            ADD_FAILURE() << "no error";
        } catch (const fsi::Error& e) {
            EXPECT_EQ(std::string(e.what()), "The voltage is not a finite number");
            // The error carries the entry name apart from its message.
            EXPECT_EQ(e.Entry(), "edtRxAntGain");
        }
        try {
            // Round also rejects non-finite input, and its message must not spell infinity or NaN.
            fsi::Round(bad);
            ADD_FAILURE() << "no error";
        } catch (const fsi::Error& e) {
            const std::string message = e.what();
            for (const char* shown : {"NAN", "nan", "INF", "inf"})
                EXPECT_EQ(message.find(shown), std::string::npos) << message;
        }
    }
}

}  // namespace
