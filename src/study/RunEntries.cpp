/*
 * Checks entries that every run reads; each check throws fsi::Error naming its entry, so the first
 * bad one stops the run.
 */
#include "study/RunEntries.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "study/StudyParameters.h"

namespace fsi {

void CheckPictureEntries(const StudyEntries& e)
{
    const double distance = ParseEntryDecimal(e.edtDistance, "edtDistance");
    if (distance < 0)
        throw Error("The distance (" + EchoText(e.edtDistance) + " km) must not be negative", "edtDistance");
    // Parsed only to refuse text that is no number; the values are not kept.
    ParseEntryDecimal(e.edtEmedian, "edtEmedian");
    ParseEntryDecimal(e.edtEminimum, "edtEminimum");
}

void CheckServiceRadius(const StudyEntries& e)
{
    // A blank radius is allowed and left unchecked.
    if (TrimBlanks(e.edtServiceRadius).empty()) return;
    const double radius = ParseEntryDecimal(e.edtServiceRadius, "edtServiceRadius");
    // The negated range test would also refuse a NaN, which fails every comparison.
    if (!(radius > 0 && radius <= kMaxServiceRadiusKm))
        throw Error("The service radius (" + EchoText(e.edtServiceRadius) + " km) must be more than 0 and at most " +
                        FormatGeneral(kMaxServiceRadiusKm) + " km",
                    "edtServiceRadius");
}

}  // namespace fsi
