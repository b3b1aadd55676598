/*
 * Ties FormState to the settings INI file, which lies beside the executable with ".ini" in place
 * of its extension. Loading walks kSettingsLoadOrder and fills each form field from the file, or
 * from a first-start FormState when the key is missing. Saving loads the present file, writes the
 * keys through IniFile so that other lines stay, and calls WriteFile. SettingsFileText runs the
 * same update without writing anything.
 */
#include "settings/SettingsFile.h"

#include "common/Error.h"
#include "common/ErrorText.h"
#include "settings/FormState.h"

#include <cerrno>
#include <system_error>

namespace fsi {

namespace fs = std::filesystem;

fs::path SettingsPathFor(const fs::path& executable)
{
    std::string name = executable.filename().string();
    const auto dot = name.rfind('.');
    // Only the last extension is cut: "fsi.app.bin" gives "fsi.app.ini", and a name without a dot
    // gets ".ini" appended.
    if (dot != std::string::npos) name.erase(dot);
    return executable.parent_path() / (name + ".ini");
}

fs::path SettingsPath()
{
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the empty path is returned.
    if (ec) return {};
    return SettingsPathFor(executable);
}

std::string SettingDefault(int index)
{
    // Built once, on the first call, so every default comes from a FormState as newly constructed.
    static const FormState firstStart;
    return SettingValue(firstStart, index);
}

void ApplySettings(const IniFile& ini, FormState& form)
{
    for (const int index : kSettingsLoadOrder) {
        const SettingKey& key = kSettingKeys[index];
        if (key.kind == SettingKind::Text) {
            auto value = ini.ReadString(kSettingsSection, key.name);
            ApplySettingText(form, key, value ? std::move(*value) : SettingDefault(index));
        } else {
            // A number's default is held as text and parsed like a file value; a default that does
            // not parse gives 0.
            const int fallback = ParseProfileInt(SettingDefault(index)).value_or(0);
            ApplySettingNumber(form, key, ini.ReadInteger(kSettingsSection, key.name, fallback));
        }
    }
}

void LoadSettings(const fs::path& file, FormState& form)
{
    // A missing or unreadable file reads like an empty one, so every field gets its default.
    ApplySettings(IniFile::ReadFile(file).value_or(IniFile()), form);
}

void StoreSettings(const FormState& form, IniFile& ini)
{
    for (int i = 0; i < static_cast<int>(kSettingKeys.size()); ++i) {
        std::string value = SettingValue(form, i);
        // A key past the classic ones is left out while it holds its default and the file lacks
        // it. Once such a key is in the file, it is written on each save.
        if (i >= kClassicSettingCount && value == SettingDefault(i) &&
            !ini.ReadString(kSettingsSection, kSettingKeys[i].name))
            continue;
        ini.WriteString(kSettingsSection, kSettingKeys[i].name, std::move(value));
    }
}

namespace {

IniFile UpdatedSettings(const fs::path& file, const FormState& form)
{
    IniFile ini;
    std::error_code ec;
    // A path that does not exist yet fails the status call and starts from an empty IniFile.
    const auto status = fs::status(file, ec);
    if (fs::is_directory(status)) throw Error(WriteFailure(file.string(), EISDIR));
    // Only a regular file has other lines to keep (a device or a FIFO takes
    // the keys alone); one that is there but cannot be read would lose them.
    if (fs::is_regular_file(status)) {
        try {
            ini = IniFile::Load(file);
        } catch (const Error&) {
            // Load sets errno, which carries the reason of the read failure into the write
            // message.
            throw Error(WriteFailure(file.string(), errno));
        }
    }
    StoreSettings(form, ini);
    // The next start must be able to read what is saved.
    if (ini.TextSize() > kIniMaxFileBytes)
        throw Error("Unable to write to " + EchoText(file.string()) +
                    ": the settings would be larger than 16 MiB, more than a settings file may hold; the file is "
                    "kept as it was");
    return ini;
}

}  // namespace

void SaveSettings(const fs::path& file, const FormState& form) { UpdatedSettings(file, form).WriteFile(file); }

// Runs the same update as SaveSettings but leaves the file untouched, so a caller can see the text
// a save would write.
std::string SettingsFileText(const fs::path& file, const FormState& form) { return UpdatedSettings(file, form).Text(); }

}  // namespace fsi
