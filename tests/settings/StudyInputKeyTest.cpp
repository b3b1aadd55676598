/*
 * Tests how a name typed for a study input is matched to its key. FindStudyInputKey accepts the
 * key itself, the full caption, or the caption without its units, ignoring case and surrounding
 * blanks. Parts of a caption or a unit alone match nothing. CaptionWithoutUnit strips the trailing
 * parenthesised groups, ApplyStudyAssignment accepts any of these names in "name=value", and
 * NearestStudyInputKey suggests a key for a name that is none.
 */
#include "settings/StudyInputKey.h"

#include "common/Error.h"

#include <gtest/gtest.h>

namespace fsi {
namespace {

// Each case gives a name and the key it must resolve to, or nullptr where it must resolve to
// nothing.
TEST(StudyInputKey, CaptionsAndTheirShortFormsNameTheSameInputAsTheKey)
{
    struct Case {
        const char* name;
        const char* key;  // nullptr: names nothing
    } const cases[] = {
        {"E median", "E median"},
        {"E comfort (S9) (dBµV/m)", "E median"},
        {"E comfort", "E median"},
        {"  e COMFORT ", "E median"},
        {"E min (12 dB SINAD) (dBµV/m)", "E minimum"},
        {"E min", "E minimum"},
        {"Wanted Hant (m)", "Hant wanted"},
        {"Wanted Hant", "Hant wanted"},
        {"Interferer ERP (Watts)", "Power interferer"},
        {"Interferer ERP", "Power interferer"},
        {"Distance wanted-interferer", "Distance"},
        {"Protection Ratio other (dB)", "Other PR"},
        {"Apply PR", "PR mode"},
        {"Reception type", "RX type"},
        {"Sea from (km)", "Sea from"},
        {"mark ranges on graphic", "Mark ranges"},
        {"dBm", "dBm"},  // keys of no single input keep their own names only
        {"Width", "Width"},
        // Not names: parts of a caption, its unit alone, inputs nobody names.
        {"E comfort (S9)", nullptr},
        {"(dBµV/m)", nullptr},
        {"maximum FS", nullptr},
        {"Left scale", nullptr},
        {"ERP wanted", nullptr},
    };
    for (const Case& c : cases) {
        const auto key = FindStudyInputKey(c.name);
        if (!c.key) {
            // The streamed message is only built when the expectation fails, that is when key
            // holds a value, so key->Name() is reached only then.
            EXPECT_FALSE(key) << c.name << " names " << key->Name();
            continue;
        }
        // ASSERT ends the test here, so the next line never dereferences an empty result.
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->Name(), c.key) << c.name;
    }
}

TEST(StudyInputKey, CaptionWithoutUnit)
{
    // Both trailing groups go, "(S9)" and "(dBµV/m)", together with the blank before them.
    EXPECT_EQ(CaptionWithoutUnit("E comfort (S9) (dBµV/m)"), "E comfort");
    EXPECT_EQ(CaptionWithoutUnit("Tropo time (%)"), "Tropo time");
    EXPECT_EQ(CaptionWithoutUnit("Apply PR"), "Apply PR");
    // When stripping would leave nothing, the caption comes back unchanged.
    EXPECT_EQ(CaptionWithoutUnit("(dB)"), "(dB)");  // nothing would be left
}

// The key, the full caption and its short form all set the same field, edtEmedian.
TEST(StudyInputKey, AnAliasSetsTheInputAsItsKeyDoes)
{
    FormState byKey, byCaption, byShort;
    ApplyStudyAssignment(byKey, "E median=20");
    ApplyStudyAssignment(byCaption, "E comfort (S9) (dBµV/m)=20");
    ApplyStudyAssignment(byShort, "E comfort=20");
    EXPECT_EQ(byKey.study.edtEmedian, "20");
    EXPECT_EQ(byCaption.study.edtEmedian, "20");
    EXPECT_EQ(byShort.study.edtEmedian, "20");
}

// Covers words in another order, a key with its unit, typing errors and a misspelt short caption.
TEST(StudyInputKey, NearestKeyForANameThatIsNone)
{
    struct Case {
        const char* name;
        const char* nearest;
    } const cases[] = {
        {"ERP wanted", "Power wanted"},      // the caption's words in another order
        {"Hant wanted (m)", "Hant wanted"},  // the key with a unit
        {"Frequenzy", "Frequency"},          // a typing error
        {"e comfrot", "E median"},           // of the short caption
        {"interferer height", "Hant interferer"},
        {"Sea tpye", "Sea type"},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestStudyInputKey(c.name), c.nearest) << c.name;
}

}  // namespace
}  // namespace fsi
