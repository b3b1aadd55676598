#pragma once

#include "settings/FormState.h"
#include "settings/SettingsLocation.h"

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

// The settings file: at the place ChooseSettingsLocation gives (beside the
// executable, or in the user's configuration folder), or at a given path.
class SettingsFileStore final : public SettingsStore {
public:
    explicit SettingsFileStore(std::filesystem::path file) : location_{std::move(file), {}, false} {}
    explicit SettingsFileStore(SettingsLocation location) : location_(std::move(location)) {}
    void Load(FormState& form) override;
    void Save(const FormState& form) override;
    const std::filesystem::path& File() const { return location_.file; }

private:
    SettingsLocation location_;
};

}  // namespace fsi
