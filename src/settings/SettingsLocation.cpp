#include "settings/SettingsLocation.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "settings/SettingsFile.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace fsi {

namespace fs = std::filesystem;

fs::path RunningSystem::Executable() const
{
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable;
}

std::optional<std::string> RunningSystem::Environment(const char* name) const
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path RunningSystem::HomeFolder() const
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

bool RunningSystem::CanWrite(const fs::path& file) const
{
    std::error_code ec;
    fs::path target = file;
    // As the save resolves it: a link's target when there is one, else the
    // link itself, which the save then replaces.
    if (fs::is_symlink(file, ec)) {
        fs::path resolved = fs::canonical(file, ec);
        if (!ec) target = std::move(resolved);
    }
    // Something there that is no file (a folder of that name) cannot be
    // replaced by a save.
    const auto status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
    // Nor can a file too large to be a settings file: the save reads it
    // first to keep its other lines, and would refuse it.
    if (fs::exists(status) && fs::file_size(target, ec) > kIniMaxFileBytes) return false;
    // A save puts a temporary file beside the target and renames it: try
    // the first half, which is what a read-only folder or mount refuses.
    try {
        AtomicFile trial(target);
        trial.Discard();
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool RunningSystem::Exists(const fs::path& path) const
{
    std::error_code ec;
    return fs::exists(path, ec);
}

fs::path UserSettingsPath(const SettingsSystem& system)
{
    // The base directory specification: a relative path is to be ignored.
    if (const auto config = system.Environment("XDG_CONFIG_HOME")) {
        const fs::path folder(*config);
        if (folder.is_absolute()) return folder / "fsi" / "fsi.ini";
    }
    const fs::path home = system.HomeFolder();
    if (home.empty() || !home.is_absolute()) return {};
    return home / ".config" / "fsi" / "fsi.ini";
}

bool IsInstalledProgram(const SettingsSystem& system, const fs::path& executable)
{
    const fs::path folder = executable.parent_path();
    if (folder.filename() != "bin") return false;
    return system.Exists(folder.parent_path() / "share" / "applications" / "fsi.desktop");
}

SettingsLocation ChooseSettingsLocation(const SettingsSystem& system)
{
    const fs::path executable = system.Executable();
    const fs::path beside = executable.empty() ? fs::path() : SettingsPathFor(executable);
    if (!beside.empty() && !IsInstalledProgram(system, executable) && system.CanWrite(beside))
        return {beside, {}, false};

    const fs::path user = UserSettingsPath(system);
    if (user.empty()) return {beside, {}, false};
    const bool startFromBeside = !beside.empty() && system.Exists(beside);
    return {user, startFromBeside ? beside : fs::path(), true};
}

void LoadSettings(const SettingsLocation& location, FormState& form)
{
    std::error_code ec;
    const bool started = fs::exists(location.file, ec) || fs::is_symlink(location.file, ec);
    LoadSettings(started || location.startFrom.empty() ? location.file : location.startFrom, form);
}

void SaveSettings(const SettingsLocation& location, const FormState& form)
{
    if (location.inUserFolder) {
        // The configuration base folder ($XDG_CONFIG_HOME, ~/.config) is
        // private when we are the ones to make it. A failure here shows up
        // as the save's own failure, naming the file.
        const fs::path folder = location.file.parent_path();
        const fs::path base = folder.parent_path();
        std::error_code ec;
        if (!fs::exists(base, ec) && fs::create_directories(base, ec))
            fs::permissions(base, fs::perms::owner_all, fs::perm_options::replace, ec);
        fs::create_directory(folder, ec);
    }
    SaveSettings(location.file, form);
}

}  // namespace fsi
