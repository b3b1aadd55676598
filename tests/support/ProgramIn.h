#pragma once

// The running system with the program placed in a folder of the test's and
// the user's home in another; no $XDG_CONFIG_HOME. Everything else (the
// write trials above all) is the real system's.

#include "settings/SettingsLocation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace fsi::test {

class ProgramIn final : public RunningSystem {
public:
    ProgramIn(std::filesystem::path executable, std::filesystem::path home)
        : executable_(std::move(executable)), home_(std::move(home))
    {}
    std::filesystem::path Executable() const override { return executable_; }
    std::optional<std::string> Environment(const char*) const override { return std::nullopt; }
    std::filesystem::path HomeFolder() const override { return home_; }

private:
    std::filesystem::path executable_;
    std::filesystem::path home_;
};

}  // namespace fsi::test
