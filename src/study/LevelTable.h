#pragma once

// The level conversion grid sgd2: field strength in dBuV/m, and what a 50-ohm
// receiver input sees with the study's antenna factor: dBm, dBuV, voltage.

#include <array>
#include <string>
#include <string_view>

namespace fsi {

class TextGrid;
struct StudyParameters;

inline constexpr int kLevelCols = 5;
inline constexpr int kLevelInitialRows = 3;
// A guard against a MinimumFs so low that the ladder would never end.
inline constexpr int kMaxLevelRows = 10000;

inline constexpr std::array<std::string_view, kLevelCols> kLevelHeadings = {"", "dBµV/m", "dBm", "dBµV",
                                                                            "U on 50 ohms"};

void InitLevelGrid(TextGrid& grid);

// "%10.1f" of the voltage in nV, uV or mV followed by its unit.
std::string FormatVoltage(double nanovolts);

// Throws fsi::Error when the ladder from MaximumFs down to MinimumFs would
// exceed kMaxLevelRows rows, or when its voltages would not be numbers.
void CheckLevelTableRows(const StudyParameters& p);

// Levels from MaximumFs down in 10 dB steps to the last not below MinimumFs;
// the row count follows each row written. Throws fsi::Error, before writing
// anything, when the ladder would exceed kMaxLevelRows rows.
void FillLevelTable(const StudyParameters& p, TextGrid& grid);

}  // namespace fsi
