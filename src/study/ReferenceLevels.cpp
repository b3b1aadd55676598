/*
 * Turns the word "default" typed as E comfort or E min into the frequency rule's level, and words
 * the window's tooltip for that rule.
 */
#include "study/ReferenceLevels.h"

#include "common/NumberText.h"
#include "study/StudyParameters.h"

#include <optional>

namespace fsi {

bool AsksForDefaultLevel(std::string_view text)
{
    text = TrimBlanks(text);
    constexpr std::string_view kWord = "default";
    if (text.size() != kWord.size()) return false;
    // OR-ing 0x20 lowers ASCII capitals, so "DEFAULT" and "Default" match; this works only while
    // kWord stays all lower case.
    for (std::size_t i = 0; i < kWord.size(); ++i)
        if ((text[i] | 0x20) != kWord[i]) return false;
    return true;
}

void ResolveDefaultLevels(StudyEntries& e)
{
    // When neither entry asks for its default, the frequency is never parsed, so a bad frequency
    // is left for the study itself to refuse.
    if (!AsksForDefaultLevel(e.edtEmedian) && !AsksForDefaultLevel(e.edtEminimum)) return;
    std::optional<double> frequency;
    try {
        frequency = ParseDecimal(e.edtFreq);
    } catch (const std::exception&) {
        return;
    }
    const DefaultLevels levels = DefaultReferenceLevels(*frequency);
    if (AsksForDefaultLevel(e.edtEmedian)) e.edtEmedian = std::string(levels.eComfort);
    if (AsksForDefaultLevel(e.edtEminimum)) e.edtEminimum = std::string(levels.eMinimum);
}

std::string DefaultLevelsTooltip(double lastRunFrequencyMHz)
{
    // Zero means no run yet; the rule then takes 300 MHz or less, the 24 and -6 dBµV/m pair.
    if (lastRunFrequencyMHz == 0) return "E comfort and E min for 300 MHz or less: no study has run yet";
    return "E comfort and E min for " + FormatGeneral(lastRunFrequencyMHz) +
           " MHz, the frequency of the last study run";
}

}  // namespace fsi
