#pragma once

// The settings file: the window's inputs and geometry kept between runs in
// an INI file beside the executable, one section, the keys of kSettingKeys.
// Works on a FormState; the window copies its controls into one and back.

#include "settings/IniFile.h"
#include "settings/SettingsModel.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace fsi {

struct FormState;

inline constexpr std::string_view kSettingsSection = "Interference";

namespace detail {
constexpr int SettingIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i)
        if (kSettingKeys[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace detail

// The order in which a load applies the keys, as indexes into kSettingKeys:
// the save order, except that "Keep old graphic" comes right after
// "Minimum FS", before the five left-scale flags.
inline constexpr std::array<int, kSettingKeys.size()> kSettingsLoadOrder = [] {
    constexpr int keepOld = detail::SettingIndex("Keep old graphic");
    constexpr int minimumFs = detail::SettingIndex("Minimum FS");
    std::array<int, kSettingKeys.size()> order{};
    std::size_t n = 0;
    for (int i = 0; i < static_cast<int>(kSettingKeys.size()); ++i) {
        if (i == keepOld) continue;
        order[n++] = i;
        if (i == minimumFs) order[n++] = keepOld;
    }
    return order;
}();

// The settings file of the program at `executable`: in the same folder, the
// file name with the part from its last "." on replaced by ".ini", or with
// ".ini" appended when the name has no ".".
std::filesystem::path SettingsPathFor(const std::filesystem::path& executable);

// The settings file of the running program; empty when the system cannot
// tell the program's path (a load then gives the defaults, a save fails).
std::filesystem::path SettingsPath();

// The value a key takes when the file has none (as SettingValue writes it).
std::string SettingDefault(int index);

// Sets every persisted field of `form` from `ini`, one key at a time in
// kSettingsLoadOrder: the key's value, or its default when the key is
// missing or, for numbers and flags, unreadable. Inputs the file does not
// keep (the hidden `edtMAXIMUMFS`) are not touched.
void ApplySettings(const IniFile& ini, FormState& form);

// ApplySettings from the file at `file`; a missing or unreadable file is no
// error: every key then takes its default.
void LoadSettings(const std::filesystem::path& file, FormState& form);

// Sets the keys of `form` in `ini`, in table order: every classic key, and
// each later key whose value differs from its default or that `ini` holds.
void StoreSettings(const FormState& form, IniFile& ini);

// Writes the keys (as StoreSettings) into the file at `file`, keeping every other line of
// it, and creates the file if it is missing. All or nothing: on failure the
// old file is left as it was and fsi::Error("Unable to write to " + file) is
// thrown, `file` being the path as given (the caller passes the full path).
void SaveSettings(const std::filesystem::path& file, const FormState& form);

// What SaveSettings would write into `file`, for a caller that commits it
// later. Throws as SaveSettings when the old file is there but unreadable.
std::string SettingsFileText(const std::filesystem::path& file, const FormState& form);

}  // namespace fsi
