/*
 * Turns the entry texts that only a P.1546-6 study reads into numbers on StudyParameters, checked
 * against the model's limits. Each failure throws an Error tied to the entry's control name. A
 * blank height entry becomes an absent value. A blank clutter entry takes the chosen area's usual
 * height, so ConvertReceiver must check and set the area before it reads R2.
 */
#include "study/Edition6Inputs.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/P1546v6Locations.h"
#include "model/P1546v6Receiver.h"
#include "study/StudyParameters.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {
namespace {

std::optional<double> OptionalHeight(std::string_view text, const char* entry)
{
    // An empty or all-blank entry gives no value instead of an error.
    if (TrimBlanks(text).empty()) return std::nullopt;
    return ParseEntryDecimal(text, entry);
}

double Locations(std::string_view text, const char* entry)
{
    const double q = ParseEntryDecimal(text, entry);
    // The model's range check runs inside ForEntry with this entry's name.
    ForEntry(entry, [&] { p1546v6::CheckLocationPercentage(q); });
    return q;
}

}  // namespace

void ConvertWantedEdition6(StudyParameters& p)
{
    p.WantedHeffM = OptionalHeight(p.entries.edtHeffWanted, "edtHeffWanted");
    p.WantedLocationsPercent = Locations(p.entries.edtLocationsWanted, "edtLocationsWanted");
}

void ConvertInterfererEdition6(StudyParameters& p)
{
    p.InterfererHeffM = OptionalHeight(p.entries.edtHeffInterferer, "edtHeffInterferer");
    p.InterfererLocationsPercent = Locations(p.entries.edtLocationsInterferer, "edtLocationsInterferer");
}

void ConvertReceiver(StudyParameters& p)
{
    const StudyEntries& e = p.entries;
    p.RxHeightM = ParseEntryDecimal(e.edtRxHeight, "edtRxHeight");
    // Any index outside kRxAreaItems is refused before it is cast to the enum.
    if (!(e.cmbRxArea >= 0 && e.cmbRxArea < static_cast<int>(kRxAreaItems.size())))
        throw Error("Rx area: choose the receiver's surroundings", "cmbRxArea");
    p.RxArea = e.cmbRxArea;
    const auto area = static_cast<p1546v6::ReceiverArea>(p.RxArea);
    ForEntry("edtRxHeight", [&] { p1546v6::CheckReceiverHeight(p.RxHeightM, area); });
    const std::optional<double> r2 = OptionalHeight(e.edtR2, "edtR2");
    // An empty R2 entry takes UsualClutterHeightM of the area just chosen.
    p.R2M = r2.value_or(p1546v6::UsualClutterHeightM(area));
    // The negated comparison also fails for NaN, and isfinite refuses infinity.
    if (!(p.R2M >= 0 && std::isfinite(p.R2M)))
        throw Error("R2 (m): the clutter height " + FormatGeneral(p.R2M) + " m must be 0 m or more", "edtR2");
}

}  // namespace fsi
