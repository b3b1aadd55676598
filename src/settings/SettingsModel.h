#pragma once

// The keys of the settings file, in the order a save writes them, and the
// rules that turn a stored value into a control state and back. The first
// kClassicSettingCount keys are always written; the later ones (inputs added
// since) only when they differ from their default or the file has them
// already, so a file saved with those inputs untouched stays as it was.

#include "settings/IniFile.h"  // ParseProfileInt reads the whole numbers and flags

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {

struct FormState;

enum class SettingKind { WholeNumber, Text, Flag };

struct SettingKey {
    std::string_view name;
    SettingKind kind;
};

inline constexpr int kClassicSettingCount = 36;

inline constexpr std::array<SettingKey, 42> kSettingKeys = {{
    {"Width", SettingKind::WholeNumber},
    {"Height", SettingKind::WholeNumber},
    {"Left", SettingKind::WholeNumber},
    {"Top", SettingKind::WholeNumber},
    {"Project name", SettingKind::Text},
    {"Result path", SettingKind::Text},
    {"Distance", SettingKind::Text},
    {"E median", SettingKind::Text},
    {"E minimum", SettingKind::Text},
    {"Minimum FS", SettingKind::Text},
    {"dBm", SettingKind::Flag},
    {"dBmicrovolt", SettingKind::Flag},
    {"dBuV/m", SettingKind::Flag},
    {"microvolt ", SettingKind::Flag},  // the trailing blank is part of the key
    {"Smeter", SettingKind::Flag},
    {"RX antenna gain", SettingKind::Text},
    {"Keep old graphic", SettingKind::Flag},
    {"Wanted E tropo", SettingKind::Flag},
    {"Interferer E Steady", SettingKind::Flag},
    {"Interferer E Tropo", SettingKind::Flag},
    {"Wanted name", SettingKind::Text},
    {"Power wanted", SettingKind::Text},
    {"Hant wanted", SettingKind::Text},
    {"Interferer name", SettingKind::Text},
    {"Power interferer", SettingKind::Text},
    {"Hant interferer", SettingKind::Text},
    {"Frequency", SettingKind::Text},
    {"Protection Ratio", SettingKind::WholeNumber},
    {"PR mode", SettingKind::WholeNumber},
    {"RX type", SettingKind::WholeNumber},
    {"Longitude A", SettingKind::Text},
    {"Latitude A", SettingKind::Text},
    {"Longitude B", SettingKind::Text},
    {"Latitude B", SettingKind::Text},
    {"WW loc 1", SettingKind::Text},
    {"WW loc 2", SettingKind::Text},
    {"Tropo time", SettingKind::Text},
    {"Sea from", SettingKind::Text},
    {"Sea to", SettingKind::Text},
    {"Sea type", SettingKind::WholeNumber},
    {"Service radius", SettingKind::Text},
    {"Mark ranges", SettingKind::Flag},
}};

// Position of a key in kSettingKeys, matched without regard to letter case
// and to blanks around it ("MICROVOLT" finds "microvolt "); nullopt if none.
std::optional<int> FindSettingKey(std::string_view name);

// The value a save writes for key `index`: the text, "1"/"0", or the number.
std::string SettingValue(const FormState& form, int index);

// Applies a text value (Text keys).
void ApplySettingText(FormState& form, int index, std::string value);

// Applies a whole number (WholeNumber keys) or a flag (Flag keys, non-zero is
// true) with the rules of the controls: radio-group indexes below -1 become
// -1 and indexes past the last item choose the last item; a reception type
// outside 0..3 chooses nothing; a true left-scale flag selects its unit, a
// false one clears only its own.
void ApplySettingNumber(FormState& form, int index, int value);

}  // namespace fsi
