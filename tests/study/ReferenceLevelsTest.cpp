#include "study/ReferenceLevels.h"

#include "study/StudyParameters.h"

#include <gtest/gtest.h>

namespace fsi {
namespace {

TEST(ReferenceLevels, DefaultEntriesFollowTheStudysOwnFrequency)
{
    struct Case {
        const char* frequency;
        const char* comfort;  // the entries as typed
        const char* minimum;
        const char* comfortAfter;
        const char* minimumAfter;
    } const cases[] = {
        {"450", "default", "default", "33", "3"},
        {"300", "default", "default", "24", "-6"},  // 300 MHz is still the low band
        {"300.1", " DEFAULT ", "Default", "33", "3"},
        {"30", "20", "default", "20", "-6"},  // only the entry that asks
        {"1e3", "default", "7", "33", "7"},
        {"abc", "default", "default", "default", "default"},  // the study stops at the frequency
        {"450", "defaults", "def", "defaults", "def"},        // not the word: left for the study to refuse
    };
    for (const Case& c : cases) {
        StudyEntries e;
        e.edtFreq = c.frequency;
        e.edtEmedian = c.comfort;
        e.edtEminimum = c.minimum;
        ResolveDefaultLevels(e);
        EXPECT_EQ(e.edtEmedian, c.comfortAfter) << c.frequency << " " << c.comfort;
        EXPECT_EQ(e.edtEminimum, c.minimumAfter) << c.frequency << " " << c.minimum;
    }
}

}  // namespace
}  // namespace fsi
