/*
 * Keeps the form state by passing it to the settings file read and write functions, with the path
 * held in file_.
 */
#include "ui/SettingsStore.h"

#include "settings/SettingsFile.h"

namespace fsi {

void SettingsFileStore::Load(FormState& form)
{
    LoadSettings(file_, form);
}

void SettingsFileStore::Save(const FormState& form)
{
    SaveSettings(file_, form);
}

}  // namespace fsi
