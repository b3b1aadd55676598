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
    ParseEntryDecimal(e.edtEmedian, "edtEmedian");
    ParseEntryDecimal(e.edtEminimum, "edtEminimum");
}

}  // namespace fsi
