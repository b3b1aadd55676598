/*
 * Builds a P.1546-6 study's caption lines from the raw entry texts, unparsed, so they show what
 * was typed. Only an empty Heff entry is replaced (by Hant), and only an empty R2 entry (by the
 * area's usual clutter height).
 */
#include "study/Edition6Texts.h"

#include "common/NumberText.h"
#include "model/P1546v6Receiver.h"
#include "study/StudyParameters.h"

namespace fsi {

std::string StationEdition6Line(const std::string& heff, const std::string& hant, const std::string& locations)
{
    return "Heff = " + (TrimBlanks(heff).empty() ? hant : heff) + " m, q = " + locations + " %";
}

// Index 1 is the P.1546-6 item, matching Edition::P1546_6.
std::string EditionCaptionLine() { return std::string(kEditionItems[1]) + ", RX type not applied"; }

std::string ReceiverCaptionLine(const StudyEntries& e)
{
    // With no valid area, the line shows "(no area)" and an empty R2 stays empty, since no usual
    // height can be looked up.
    const bool known = e.cmbRxArea >= 0 && e.cmbRxArea < static_cast<int>(kRxAreaItems.size());
    std::string line = "RX : h2 = " + e.edtRxHeight + " m, ";
    line += known ? std::string(kRxAreaItems[static_cast<std::size_t>(e.cmbRxArea)]) : std::string("(no area)");
    std::string r2 = e.edtR2;
    if (TrimBlanks(r2).empty() && known)
        r2 = FormatGeneral(p1546v6::UsualClutterHeightM(static_cast<p1546v6::ReceiverArea>(e.cmbRxArea)));
    return line + ", R2 = " + r2 + " m";
}

}  // namespace fsi
