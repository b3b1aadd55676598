#pragma once

// What the searches of the ranges and of the separations share: the span
// they search and the texts of the values they find ("12.3", "<1.0",
// ">199.0", "—").

#include "common/NumberText.h"
#include "study/Ranges.h"
#include "study/StationField.h"

#include <string>
#include <utility>

namespace fsi::range_texts {

inline constexpr double kSpanStartKm = kNearestSearchedKm;
inline constexpr double kSpanEndKm = 1000;
inline constexpr const char* kNoValue = "\xE2\x80\x94";  // an em dash

inline RangeValue Plain(double km) { return {FormatFixed(km, 1, 1), km}; }
inline RangeValue BelowStart() { return {"<1.0", std::nullopt}; }
inline RangeValue BeyondEnd(double endKm)
{
    std::string text = ">";  // appended, not ">" + ...: GCC 12 warns wrongly on that at -O3
    text += FormatFixed(endKm, 1, 1);
    return {std::move(text), std::nullopt};
}
inline RangeValue NoValue() { return {kNoValue, std::nullopt}; }

// A margin bound that shows a search to hold: closer than this to zero it is
// not trusted (the mixed rule may round a hair past the land and sea values
// it weighs).
inline bool Holds(double marginBound) { return marginBound > 1e-9; }

}  // namespace fsi::range_texts
