// The picture's texts: its title, the stations and the study in the
// caption block, and the label the user places at the wanted station's
// field at the distance.

#include "graph/DrawingInterference.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "common/NumberText.h"
#include "graph/DateTimeText.h"
#include "study/Edition6Texts.h"
#include "study/FieldStrengthTable.h"
#include "study/TextGrid.h"

#include <string>

namespace fsi {
namespace {

// Maps the protection-ratio choice to its caption line: choice 3 echoes the typed ratio, and any
// unknown value gives an empty text, which the caller does not draw.
std::string ProtectionLine(const StudyEntries& e)
{
    switch (e.rdgPR) {
        case 0: return "Interferred by same channel (co-channel)";
        case 1: return "Interferred by channel with 1/2 spacing";
        case 2: return "Interferred by adjacent channel            ";
        case 3: return "Interferred with PR = " + e.edtPR + " dB";
        default: return {};
    }
}

}  // namespace

// Cuts a UTF-8 text after count characters: each step passes one lead byte and then every
// continuation byte (10xxxxxx), so no character is split; "ÉTÉ123X" with count 6 keeps "ÉTÉ123", 8
// bytes, and a count of 0 or an empty text gives "".
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

// Lines of the caption block lie 15 pixels apart from y 42; the wanted station is at x 45, the
// interferer 170 pixels from the right edge and the study data at x 430.
void DrawingInterference::DrawCaptionBlock()
{
    const int w = canvas_.Width();
    const StudyEntries& e = entries_;

    canvas_.SetFont(11, true, true);
    if (e.edtProjectName == "UNTITLED")
        canvas_.TextOut(200, 15, "Field strength and interferences");
    else
        canvas_.TextOut(200, 15, "Field strength and interferences: " + e.edtProjectName);

    canvas_.SetFont(8, false, false);
    canvas_.TextOut(45, 42, e.edtWantedName);
    canvas_.TextOut(45, 57, "ERP = " + e.edtPowerWanted + " W");
    canvas_.TextOut(45, 72, "Ant. height = " + e.edtHantWanted + " m");
    // The interferer is named only when one of its curves is chosen.
    if (e.chkInterfererESteady || e.chkInterfererETropo) {
        canvas_.TextOut(w - 170, 42, e.edtInterfererName);
        canvas_.TextOut(w - 170, 57, "ERP = " + e.edtPowerInterferer + " W");
        canvas_.TextOut(w - 170, 72, "Ant. height = " + e.edtHantInterferer + " m");
    }
    canvas_.TextOut(430, 42, "Date : " + clock_.Now());
    canvas_.TextOut(430, 57, "Frequency = " + e.edtFreq + " MHz");
    // With no protection-ratio choice there is nothing to say on that line.
    if (const std::string line = ProtectionLine(e); !line.empty()) canvas_.TextOut(430, 72, line);
    // The P.1546-6 branch takes the row at 102 for the receiver line, so the antenna gain moves
    // one row down to 117.
    int gainY = 102;
    if (e.cmbEdition == 1) {
        // P.1546-6: the receiver is its height, area and locations.
        canvas_.TextOut(45, 87, StationEdition6Line(e.edtHeffWanted, e.edtHantWanted, e.edtLocationsWanted));
        if (e.chkInterfererESteady || e.chkInterfererETropo)
            canvas_.TextOut(w - 170, 87,
                            StationEdition6Line(e.edtHeffInterferer, e.edtHantInterferer, e.edtLocationsInterferer));
        canvas_.TextOut(430, 87, EditionCaptionLine());
        canvas_.TextOut(430, 102, ReceiverCaptionLine(e));
        gainY = 117;
    } else {
        // A choice outside the list of receiver types shows an empty type instead of indexing past
        // it.
        const std::string rxType = e.cmbRXtype >= 0 && e.cmbRXtype < static_cast<int>(kRxTypeItems.size())
                                       ? std::string(kRxTypeItems[e.cmbRXtype])
                                       : std::string();
        canvas_.TextOut(430, 87, "RX type : " + rxType + "         ");
    }
    if (e.leftScale != LeftScaleUnit::dBuVm)
        canvas_.TextOut(430, gainY, "RX antenna gain = " + e.edtRxAntGain + " dBi");

    // With no label typed the distance is never read here, so it cannot raise an error.
    if (entries_.edtLabel.empty()) return;
    const std::string label = FirstCharacters(entries_.edtLabel, 6);
    // The entry is shortened in place before anything can throw, so a refused placement still
    // leaves the six-character label.
    entries_.edtLabel = label;
    // Rows outside the table read as no number, as the grid's empty cells.
    const std::int64_t row = Round(ParseEntryDecimal(entries_.edtDistance, "edtDistance"));
    // A distance of 35.6 km rounds to row 36; one under 0.5 km gives row 0, which is refused below
    // with the out-of-range rows.
    const int cellRow = row >= 0 && row < kFieldStrengthRows ? static_cast<int>(row) : -1;
    const std::string levelText = sgd1_.Cell(kColWantedSteady, cellRow);
    if (cellRow < 1 || levelText.empty())
        throw Error("The label cannot be placed: the distance (" + EchoText(entries_.edtDistance) +
                        " km) lies outside the table's 1 to " + FormatWhole(kFieldStrengthRows - 1) + " km",
                    "edtDistance");
    const double level = ParseDecimal(levelText);
    const std::int64_t y = YOfLevel(level);
    // The label sits 100 pixels from the right edge and 20 pixels above the wanted steady curve at
    // the typed distance.
    TextOut(w - 100, y - 20, label);
    // Clearing the entry draws the label once: a later call skips it until edtLabel holds text
    // again.
    entries_.edtLabel.clear();
}

}  // namespace fsi
