#pragma once

// The keys of the settings file, in the order a save writes them, and the
// rules that turn a stored value into a control state and back.
//
// The file's first kClassicSettingCount keys are its classic layout, fixed
// for good: window geometry, study inputs of the catalogue, the left-scale
// choice as one flag per unit, and the two utilities' entries. Every other
// catalogue input kept in the file follows in catalogue order, and is
// written only when it differs from its first-start value or the file has it
// already, so a file saved with those inputs untouched stays as it was.

#include "settings/FormState.h"
#include "settings/IniFile.h"  // ParseProfileInt reads the whole numbers and flags
#include "study/InputCatalogue.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {

enum class SettingKind { WholeNumber, Text, Flag };

// One key of the file and the value it holds: a catalogue input, one choice
// of a catalogue input kept as a flag, or an entry of the window that is no
// study input (its geometry, the utilities' entries).
struct SettingKey {
    std::string_view name;
    SettingKind kind = SettingKind::Text;
    int row = -1;                            // a catalogue input, by its position in kInputCatalogue
    int choice = -1;                         // with `row`: true when this choice is chosen
    int FormState::*number = nullptr;        // a whole number of the window
    std::string FormState::*text = nullptr;  // a text of the window ...
    std::string_view control;                // ... in this control
    std::string_view firstValue;             // of the window's entries

    bool HoldsInput() const { return row >= 0; }
    const InputRow& Input() const { return kInputCatalogue[static_cast<std::size_t>(row)]; }
};

constexpr SettingKind SettingKindOf(InputKind kind)
{
    switch (kind) {
        case InputKind::Flag: return SettingKind::Flag;
        case InputKind::Choice: return SettingKind::WholeNumber;
        case InputKind::Decimal:
        case InputKind::Whole:
        case InputKind::Text: break;
    }
    return SettingKind::Text;
}

// The key under which the catalogue's input at `row` is named.
constexpr SettingKey InputKey(int row)
{
    const InputRow& input = kInputCatalogue[static_cast<std::size_t>(row)];
    SettingKey key;
    key.name = input.key;
    key.kind = SettingKindOf(input.kind);
    key.row = row;
    return key;
}

namespace detail {

constexpr SettingKey Input(std::string_view control) { return InputKey(FindInputIndex(control)); }
constexpr SettingKey ChoiceFlag(std::string_view name, std::string_view control, int choice)
{
    SettingKey key;
    key.name = name;
    key.kind = SettingKind::Flag;
    key.row = FindInputIndex(control);
    key.choice = choice;
    return key;
}
constexpr SettingKey Geometry(std::string_view name, int FormState::*member, std::string_view first)
{
    SettingKey key;
    key.name = name;
    key.kind = SettingKind::WholeNumber;
    key.number = member;
    key.firstValue = first;
    return key;
}
constexpr SettingKey Utility(std::string_view name, std::string FormState::*member, std::string_view control,
                             std::string_view first)
{
    SettingKey key;
    key.name = name;
    key.text = member;
    key.control = control;
    key.firstValue = first;
    return key;
}

}  // namespace detail

// clang-format off
inline constexpr std::array<SettingKey, 36> kClassicSettingKeys = {{
    detail::Geometry("Width", &FormState::Width, "1024"),
    detail::Geometry("Height", &FormState::Height, "722"),
    detail::Geometry("Left", &FormState::Left, "22"),
    detail::Geometry("Top", &FormState::Top, "0"),
    detail::Input("edtProjectName"),
    detail::Input("edtResultsPath"),
    detail::Input("edtDistance"),
    detail::Input("edtEmedian"),
    detail::Input("edtEminimum"),
    detail::Input("edtMinimumFS"),
    // In this order, whatever the order of the choices; "microvolt " ends
    // with a blank that is part of the key.
    detail::ChoiceFlag("dBm", "gpbLeftScale", static_cast<int>(LeftScaleUnit::dBm)),
    detail::ChoiceFlag("dBmicrovolt", "gpbLeftScale", static_cast<int>(LeftScaleUnit::dBmicroVolt)),
    detail::ChoiceFlag("dBuV/m", "gpbLeftScale", static_cast<int>(LeftScaleUnit::dBuVm)),
    detail::ChoiceFlag("microvolt ", "gpbLeftScale", static_cast<int>(LeftScaleUnit::microVolt)),
    detail::ChoiceFlag("Smeter", "gpbLeftScale", static_cast<int>(LeftScaleUnit::Smeter)),
    detail::Input("edtRxAntGain"),
    detail::Input("chkKeepOldGraph"),
    detail::Input("chkWantedETropo"),
    detail::Input("chkInterfererESteady"),
    detail::Input("chkInterfererETropo"),
    detail::Input("edtWantedName"),
    detail::Input("edtPowerWanted"),
    detail::Input("edtHantWanted"),
    detail::Input("edtInterfererName"),
    detail::Input("edtPowerInterferer"),
    detail::Input("edtHantInterferer"),
    detail::Input("edtFreq"),
    detail::Input("rdgPR"),
    detail::Input("rdgPRMode"),
    detail::Input("cmbRXtype"),
    detail::Utility("Longitude A", &FormState::edtLONA, "edtLONA", "50.8455"),
    detail::Utility("Latitude A", &FormState::edtLATA, "edtLATA", "4.3509"),
    detail::Utility("Longitude B", &FormState::edtLONB, "edtLONB", ""),
    detail::Utility("Latitude B", &FormState::edtLATB, "edtLATB", ""),
    detail::Utility("WW loc 1", &FormState::edtWWloc1, "edtWWloc1", "JO20EU"),
    detail::Utility("WW loc 2", &FormState::edtWWloc2, "edtWWloc2", "JO20SN"),
}};
// clang-format on

inline constexpr int kClassicSettingCount = static_cast<int>(kClassicSettingKeys.size());

namespace detail {

constexpr bool InClassicLayout(int row)
{
    for (const SettingKey& key : kClassicSettingKeys)
        if (key.row == row && key.choice < 0) return true;
    return false;
}

constexpr bool IsLaterSetting(int row)
{
    return kInputCatalogue[static_cast<std::size_t>(row)].inSettingsFile && !InClassicLayout(row);
}

constexpr bool IsNamedOutsideTheFile(int row)
{
    const InputRow& input = kInputCatalogue[static_cast<std::size_t>(row)];
    return !input.key.empty() && !input.inSettingsFile;
}

constexpr std::size_t CountInputs(bool (*which)(int))
{
    std::size_t n = 0;
    for (std::size_t row = 0; row < kInputCatalogue.size(); ++row) n += which(static_cast<int>(row));
    return n;
}

template <std::size_t N>
constexpr std::array<SettingKey, N> InputKeys(bool (*which)(int), std::size_t first)
{
    std::array<SettingKey, N> keys{};
    std::size_t n = first;
    for (std::size_t row = 0; row < kInputCatalogue.size(); ++row)
        if (which(static_cast<int>(row))) keys[n++] = InputKey(static_cast<int>(row));
    return keys;
}

}  // namespace detail

// Every key of the file in save order: the classic layout, then the later inputs.
inline constexpr auto kSettingKeys = [] {
    constexpr std::size_t later = detail::CountInputs(detail::IsLaterSetting);
    auto keys =
        detail::InputKeys<kClassicSettingKeys.size() + later>(detail::IsLaterSetting, kClassicSettingKeys.size());
    for (std::size_t i = 0; i < kClassicSettingKeys.size(); ++i) keys[i] = kClassicSettingKeys[i];
    return keys;
}();

// Catalogue inputs that --set and batch headings name but the file does not keep.
inline constexpr auto kInputKeysOutsideTheFile =
    detail::InputKeys<detail::CountInputs(detail::IsNamedOutsideTheFile)>(detail::IsNamedOutsideTheFile, 0);

// Position of a key in kSettingKeys, matched without regard to letter case
// and to blanks around it ("MICROVOLT" finds "microvolt "); nullopt if none.
std::optional<int> FindSettingKey(std::string_view name);

// The value a save writes for `key`: the text, "1"/"0", or the number.
std::string SettingValue(const FormState& form, const SettingKey& key);
std::string SettingValue(const FormState& form, int index);

// Applies a text value (Text keys).
void ApplySettingText(FormState& form, const SettingKey& key, std::string value);

// Applies a whole number (WholeNumber keys) or a flag (Flag keys, non-zero is
// true) with the rules of the controls: radio-group indexes below -1 become
// -1 and indexes past the last item choose the last item; a drop-down list's
// index outside its items chooses nothing; a true left-scale flag selects its
// unit, a false one clears only its own.
void ApplySettingNumber(FormState& form, const SettingKey& key, int value);

// How many values a whole-number or flag key has (0 to count - 1); 0 for
// keys that take any number.
int SettingChoiceCount(const SettingKey& key);

}  // namespace fsi
