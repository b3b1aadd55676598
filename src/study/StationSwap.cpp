/*
 * Swaps every wanted/interferer pair of entries named in the input catalogue: texts, flags and
 * choices. It also mirrors the sea stretch about the distance, since sea positions count from the
 * wanted station, which is now the other one.
 */
#include "study/StationSwap.h"

#include "common/NumberText.h"
#include "study/InputCatalogue.h"
#include "study/PathAndTime.h"
#include "study/StudyParameters.h"

#include <optional>
#include <string>
#include <utility>

namespace fsi {

void SwapStations(StudyEntries& e)
{
    // Everything that can fail comes first: a refused swap changes nothing.
    std::optional<std::pair<std::string, std::string>> mirroredSea;
    if (const std::optional<SeaStretch> sea = SeaStretchOf(e)) {
        const double d = ParseEntryDecimal(e.edtDistance, "edtDistance");
        // With distance 50 and sea 10 to 20 km, the new stretch is 30 to 40: the old end gives the
        // new start, so from stays below to.
        mirroredSea.emplace(FormatGeneral(d - sea->toKm), FormatGeneral(d - sea->fromKm));
    }
    for (const InputRow& row : kInputCatalogue) {
        const InputRow* partner = row.swapPartner.empty() ? nullptr : FindInput(row.swapPartner);
        if (!partner || partner < &row) continue;  // each pair once
        if (IsTextKind(row.kind)) {
            std::swap(e.*row.member.text, e.*partner->member.text);
        } else if (row.kind == InputKind::Flag) {
            std::swap(e.*row.member.flag, e.*partner->member.flag);
        } else {
            // One choice is kept aside, as the partner's value is written over it before it is set
            // on the partner.
            const int choice = InputChoice(row, e);
            SetInputChoice(row, e, InputChoice(*partner, e));
            SetInputChoice(*partner, e, choice);
        }
    }
    if (mirroredSea) {
        e.edtSeaFrom = std::move(mirroredSea->first);
        e.edtSeaTo = std::move(mirroredSea->second);
    }
}

}  // namespace fsi
