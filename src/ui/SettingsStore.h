#pragma once

#include "ui/FormState.h"

namespace fsi {

// Where the window's state is kept between runs. The window loads it once, at
// its first activation, and saves it each time it closes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Never fails: whatever is missing or unreadable takes its default.
    virtual FormState Load() = 0;
    // Throws fsi::Error when the state cannot be stored.
    virtual void Save(const FormState& form) = 0;
};

}  // namespace fsi
