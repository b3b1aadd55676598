#pragma once

#include "settings/FormState.h"

#include <filesystem>

namespace fsi {

// Where the window's state is kept between runs. The window loads it once, at
// its first activation, and saves it each time it closes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Sets the persisted fields of `form`; never fails: whatever is missing
    // or unreadable takes its default.
    virtual void Load(FormState& form) = 0;
    // Throws fsi::Error when the state cannot be stored.
    virtual void Save(const FormState& form) = 0;
};

// The settings file beside the executable.
class SettingsFileStore final : public SettingsStore {
public:
    explicit SettingsFileStore(std::filesystem::path file) : file_(std::move(file)) {}
    void Load(FormState& form) override;
    void Save(const FormState& form) override;
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace fsi
