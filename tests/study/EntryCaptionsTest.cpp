/*
 * Tests how errors reach the user. EntryMessage prefixes an error's text with the caption of the
 * entry it names and adds a full stop, except when the error names no entry, names one with no
 * known caption, or already starts with that caption. CheckPictureEntries must throw an Error
 * naming whichever entry of the run was made unreadable or out of range. Each test walks a table
 * of cases.
 */
#include "study/EntryCaptions.h"

#include "common/Error.h"
#include "study/RunEntries.h"
#include "study/StudyParameters.h"

#include <gtest/gtest.h>

namespace fsi {
namespace {

TEST(EntryMessage, NamesTheEntryByItsCaption)
{
    struct Case {
        Error error;
        const char* shown;
    } const cases[] = {
        {Error("'abc' is not a valid floating point value", "edtDistance"),
         "Distance wanted-interferer (km): 'abc' is not a valid floating point value."},
        {Error("'x' is not a valid floating point value", "edtFreq"),
         "Frequency (MHz): 'x' is not a valid floating point value."},
        {Error("Antenna height 1300 m is outside 0 to 1200 m", "edtHantInterferer"),
         "Interferer Hant (m): Antenna height 1300 m is outside 0 to 1200 m."},
        {Error("Unable to write to t.csv"), "Unable to write to t.csv."},         // about no entry
        {Error("Something", "notAControl"), "Something."},                        // no caption known
        {Error("Frequency (MHz) is odd", "edtFreq"), "Frequency (MHz) is odd."},  // names it already
    };
    // Each expected text is the caption, a colon and the message, ending with the added full stop.
    for (const auto& c : cases) EXPECT_EQ(EntryMessage(c.error), c.shown);
}

TEST(CheckPictureEntries, EveryEntryOfTheRunIsRead)
{
    struct Case {
        const char* what;
        // Applied to freshly made entries, so each case spoils only one entry.
        void (*change)(StudyEntries&);
        const char* entry;  // nullptr: accepted
    } const cases[] = {
        {"first start", [](StudyEntries&) {}, nullptr},
        {"distance", [](StudyEntries& e) { e.edtDistance = "abc"; }, "edtDistance"},
        {"negative distance", [](StudyEntries& e) { e.edtDistance = "-1"; }, "edtDistance"},
        {"E comfort", [](StudyEntries& e) { e.edtEmedian = ""; }, "edtEmedian"},
        {"E minimum", [](StudyEntries& e) { e.edtEminimum = "1,5"; }, "edtEminimum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh entries pass unchanged, as the "first start" case shows, so any throw comes from
        // the one change.
        StudyEntries entries;
        c.change(entries);
        if (!c.entry) {
            EXPECT_NO_THROW(CheckPictureEntries(entries));
            continue;
        }
        try {
            CheckPictureEntries(entries);
            // Reached only when the check accepted a spoiled entry.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // Only the named entry is compared, not the message text.
            EXPECT_EQ(e.Entry(), c.entry);
        }
    }
}

}  // namespace
}  // namespace fsi
