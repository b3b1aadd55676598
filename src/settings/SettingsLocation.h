#pragma once

// Where the window keeps its settings file.
//
// Beside the executable whenever a save can work there: a build folder and a
// portable copy keep their fsi.ini next to the program, as always. A copy the
// user cannot write into (a system-wide install) uses the user's own
// configuration folder instead, $XDG_CONFIG_HOME/fsi/fsi.ini, by default
// ~/.config/fsi/fsi.ini. The file's format and keys are the same either way.

#include "settings/SettingsFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fsi {

// The questions the rule asks of the running system. The window asks the
// real one; tests answer some of them themselves.
class SettingsSystem {
public:
    virtual ~SettingsSystem() = default;
    // The full path of the running program; empty when it cannot be told.
    virtual std::filesystem::path Executable() const = 0;
    // The value of an environment variable; nothing when it is not set.
    virtual std::optional<std::string> Environment(const char* name) const = 0;
    // The home folder of the user running the program; empty when unknown.
    virtual std::filesystem::path HomeFolder() const = 0;
    // True when a save could write `file` now: the folder the file lies in
    // (the folder of a symbolic link's target) takes a new file.
    virtual bool CanWrite(const std::filesystem::path& file) const = 0;
    virtual bool Exists(const std::filesystem::path& path) const = 0;
};

// The real system: /proc/self/exe, the process environment, the password
// database for the home folder, and a real trial for CanWrite (a temporary
// file is created beside the target and removed again), so that read-only
// mounts count even for root, who ignores permission bits.
class RunningSystem : public SettingsSystem {
public:
    std::filesystem::path Executable() const override;
    std::optional<std::string> Environment(const char* name) const override;
    std::filesystem::path HomeFolder() const override;
    bool CanWrite(const std::filesystem::path& file) const override;
    bool Exists(const std::filesystem::path& path) const override;
};

struct SettingsLocation {
    // Where the settings are read and written.
    std::filesystem::path file;
    // A file to read when `file` is not there yet: the settings beside a
    // program the user cannot write into, so that a first start in the user
    // folder begins from them (nothing lost). Empty when there is none.
    std::filesystem::path startFrom;
    // True when `file` is in the user's configuration folder, whose folders
    // a save creates when they are missing.
    bool inUserFolder = false;

    friend bool operator==(const SettingsLocation&, const SettingsLocation&) = default;
};

// $XDG_CONFIG_HOME/fsi/fsi.ini when that variable holds an absolute path,
// else <home>/.config/fsi/fsi.ini (home from $HOME, else the password
// database); empty when no home folder is known.
std::filesystem::path UserSettingsPath(const SettingsSystem& system);

// True when the program at `executable` was put there by the install rules:
// it lies in a "bin" folder whose prefix holds the program's desktop entry
// (share/applications/fsi.desktop). Such a folder belongs to the package
// manager or the installer, even when the user (root) could write into it.
bool IsInstalledProgram(const SettingsSystem& system, const std::filesystem::path& executable);

// The rule. The file beside the executable (SettingsPathFor) when the
// program is no installed copy and a save can write there; otherwise the
// user's file, starting from the one beside the executable if that exists.
// Without a user folder, the file beside the executable (a save there then
// reports its path).
SettingsLocation ChooseSettingsLocation(const SettingsSystem& system);

// LoadSettings from `location.file`, or from `location.startFrom` while the
// file is not there yet; defaults when neither can be read.
void LoadSettings(const SettingsLocation& location, FormState& form);

// SaveSettings into `location.file`, creating the user's configuration
// folders first when they are missing (the base folder private to the user).
// Throws fsi::Error("Unable to write to " + file) as SaveSettings does.
void SaveSettings(const SettingsLocation& location, const FormState& form);

}  // namespace fsi
