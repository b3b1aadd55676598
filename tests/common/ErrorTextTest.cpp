#include "common/ErrorText.h"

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

}  // namespace
