#pragma once

// The table a planner reads across: at each whole km x from the wanted
// station, the wanted field, the aggregate interference (study/Aggregate.h)
// and the margins between them, and the interferer that dominates. Unlike
// the field-strength table, every column of a row is at the same point.

#include "study/TextGrid.h"

#include <array>
#include <ostream>
#include <string_view>

namespace fsi {

class Aggregate;
class StationField;
struct StudyParameters;

inline constexpr std::string_view kLineCsvHeading =
    "x (km),Ew steady,Ew tropo,I steady,I tropo,Margin steady (dB),Margin tropo (dB),Dominant";
inline constexpr int kLineCols = 8;
inline constexpr int kLineRows = 1001;  // the headings, then x = 1 .. 1000 km
inline constexpr int kLineColITropo = 4;
inline constexpr std::array<std::string_view, kLineCols> kLineHeadings = {
    "x (km)", "Ew steady", "Ew tropo", "I steady", "I tropo", "Margin steady (dB)", "Margin tropo (dB)", "Dominant"};

// Headings in row 0, then row n for n km: Ew steady and tropo, I steady and
// tropo, Margin steady = Ew steady - I steady, Margin tropo = Ew steady -
// I tropo (two decimals, as the field-strength table's cells) and the name
// of the interferer contributing most to I tropo. The grid has kLineCols
// columns and kLineRows rows.
void FillLineTable(const StationField& wanted, const Aggregate& aggregate, TextGrid& grid);

// The line table of a study whose tables have been computed (parameters
// derived, heights converted). Throws fsi::Error naming the entry at fault.
MemoryTextGrid LineTable(const StudyParameters& p);

// The heading line, then the 1000 rows.
void WriteLineCsv(std::ostream& out, const TextGrid& line);

}  // namespace fsi
