/*
 * Converts between a FormState and the values stored under each settings key. A key reads and
 * writes through exactly one of three routes: a member pointer into the form, a catalogue input of
 * `form.study`, or one choice of a catalogue input kept as its own flag. A compile-time check
 * rejects a key table that breaks this shape. The constructor seeds the window-only entries from
 * their first values.
 */
#include "settings/SettingsModel.h"

#include "settings/IniFile.h"

namespace fsi {
namespace {

// Runs under static_assert, so a malformed key table fails the build rather than the program.
// Names are checked pairwise against every earlier key.
constexpr bool KeysAreSound()
{
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
        const SettingKey& key = kSettingKeys[i];
        const int sources = (key.row >= 0) + (key.number != nullptr) + (key.text != nullptr);
        if (key.name.empty() || sources != 1) return false;
        if (key.row >= static_cast<int>(kInputCatalogue.size())) return false;
        if (key.choice >= 0 && (key.row < 0 || key.kind != SettingKind::Flag)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kSettingKeys[j].name == key.name) return false;
    }
    return true;
}
static_assert(KeysAreSound(), "a key of the settings file names no value, two values or a name twice");

// Example with three choices: when clamped, -5 gives -1 (nothing), 7 gives 2 and 1 stays 1; when
// not clamped, 3 or -1 gives -1.
int ChoiceIndex(const SettingKey& key, int value)
{
    const int count = static_cast<int>(key.Input().choices.size());
    if (!key.Input().clampChoice) return value >= 0 && value < count ? value : -1;
    if (value < -1) return -1;
    if (value >= count) return count - 1;
    return value;
}

}  // namespace

FormState::FormState()
{
    // Only classic keys carry member pointers, so later keys need no seeding here. A first value
    // that does not parse as a number, such as "", gives 0.
    for (const SettingKey& key : kClassicSettingKeys) {
        if (key.number) this->*key.number = ParseProfileInt(key.firstValue).value_or(0);
        if (key.text) this->*key.text = std::string(key.firstValue);
    }
}

std::optional<int> FindSettingKey(std::string_view name)
{
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i)
        if (SameIniName(kSettingKeys[i].name, name)) return static_cast<int>(i);
    return std::nullopt;
}

std::string SettingValue(const FormState& form, const SettingKey& key)
{
    if (key.number) return std::to_string(form.*key.number);
    if (key.text) return form.*key.text;
    // A choice flag writes "1" only when its unit is the input's current choice, so at most one of
    // the five left-scale flags is "1".
    if (key.choice >= 0) return InputChoice(key.Input(), form.study) == key.choice ? "1" : "0";
    return InputValue(key.Input(), form.study);
}

std::string SettingValue(const FormState& form, int index) { return SettingValue(form, kSettingKeys[index]); }

void ApplySettingText(FormState& form, const SettingKey& key, std::string value)
{
    if (key.text)
        form.*key.text = std::move(value);
    else if (key.HoldsInput() && IsTextKind(key.Input().kind))
        SetInputText(key.Input(), form.study, std::move(value));
}

void ApplySettingNumber(FormState& form, const SettingKey& key, int value)
{
    if (key.number) {
        form.*key.number = value;
        return;
    }
    if (!key.HoldsInput()) return;
    const InputRow& row = key.Input();
    // A false flag clears only its own choice. Loading dBm=1 and then Smeter=0 therefore keeps dBm
    // chosen, while a later true flag overrides an earlier one.
    if (key.choice >= 0) {
        if (value != 0)
            SetInputChoice(row, form.study, key.choice);
        else if (InputChoice(row, form.study) == key.choice)
            SetInputChoice(row, form.study, -1);
        return;
    }
    // Inputs of any other kind are left unchanged by a number.
    if (row.kind == InputKind::Flag) SetInputFlag(row, form.study, value != 0);
    if (row.kind == InputKind::Choice) SetInputChoice(row, form.study, ChoiceIndex(key, value));
}

int SettingChoiceCount(const SettingKey& key)
{
    // A flag key has two values (0 and 1), and a choice input has one per item. Every other key
    // returns 0, meaning its number is not range-checked.
    if (key.kind == SettingKind::Flag) return 2;
    if (key.HoldsInput() && key.Input().kind == InputKind::Choice) return static_cast<int>(key.Input().choices.size());
    return 0;
}

}  // namespace fsi
