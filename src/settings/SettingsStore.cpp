/*
 * Forwards Load and Save to the SettingsLocation overloads of LoadSettings and SaveSettings.
 */
#include "settings/SettingsStore.h"

#include "settings/SettingsLocation.h"

namespace fsi {

void SettingsFileStore::Load(FormState& form) { LoadSettings(location_, form); }

void SettingsFileStore::Save(const FormState& form) { SaveSettings(location_, form); }

}  // namespace fsi
