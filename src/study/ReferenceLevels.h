#pragma once

// The reference levels "default" gives E comfort and E min: one rule for the
// window's button and for the value `default` typed in fsi-study's --set and
// in a batch cell.

#include <string>
#include <string_view>

namespace fsi {

struct StudyEntries;

struct DefaultLevels {
    std::string_view eComfort;  // dBµV/m, as the entry shows it
    std::string_view eMinimum;
};

// Above 300 MHz 33 and 3 dBµV/m, else 24 and -6.
constexpr DefaultLevels DefaultReferenceLevels(double frequencyMHz)
{
    return frequencyMHz > 300 ? DefaultLevels{"33", "3"} : DefaultLevels{"24", "-6"};
}

// The entry text that asks for the rule's value ("default", in any letter
// case, blanks around it allowed).
bool AsksForDefaultLevel(std::string_view text);

// Replaces an E comfort or E min entry that asks for its default with the
// rule's value for the study's own frequency. A frequency that is no number
// leaves them: the study then stops at the frequency.
void ResolveDefaultLevels(StudyEntries& entries);

// The tooltip of the window's "default": the frequency the rule will use,
// that of the last study run (0: none has run yet).
std::string DefaultLevelsTooltip(double lastRunFrequencyMHz);

}  // namespace fsi
