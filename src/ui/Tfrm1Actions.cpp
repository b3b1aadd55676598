// The window's small actions on its inputs: the presets, the swap of the
// two stations, the information box, and the two utilities.

#include "ui/Tfrm1.h"

#include "study/InputCatalogue.h"
#include "study/ReferenceLevels.h"
#include "study/StationSwap.h"
#include "ui/DistanceCalculatorGroup.h"
#include "ui/EntryBinding.h"
#include "ui/LocatorCalculatorGroup.h"
#include "ui/MessageService.h"
#include "ui/ParametersPage.h"

namespace fsi {

// Reads every entry, lets `change` edit the copy and writes the whole set back, so a preset or the
// swap only names the fields it changes and the rest are written back as read.
void Tfrm1::ChangeEntries(const std::function<void(StudyEntries&)>& change)
{
    StudyEntries entries = binding_->ReadEntries();
    change(entries);
    binding_->WriteEntries(entries);
}

void Tfrm1::btnCloseClick() { close(); }

void Tfrm1::btnDemoClick()
{
    // A fixed demo study; any entry not assigned here keeps what the window showed.
    ChangeEntries([](StudyEntries& e) {
        e.edtProjectName = "DEMO";
        e.edtFreq = "160";
        e.rdgPR = 0;
        e.rdgPRMode = 2;
        e.cmbRXtype = 0;
        e.edtDistance = "250";
        e.edtEmedian = "24";
        e.edtEminimum = "-6";
        e.edtMinimumFS = "-30";
        e.chkKeepOldGraph = false;
        e.chkWantedETropo = true;
        e.chkInterfererESteady = false;
        e.chkInterfererETropo = false;
        e.edtWantedName = "WANTED";
        e.edtPowerWanted = "15";
        e.edtHantWanted = "40";
        e.edtInterfererName = "INTERFERER";
        e.edtPowerInterferer = "15";
        e.edtHantInterferer = "40";
    });
}

void Tfrm1::btnEdefaultClick()
{
    // The band of the last study's frequency, not of the field's current
    // text; the button's tooltip names that frequency.
    const DefaultLevels levels = DefaultReferenceLevels(params_.FrequencyMHz);
    // Only the two reference levels change; every other entry is written back as read.
    ChangeEntries([levels](StudyEntries& e) {
        e.edtEmedian = std::string(levels.eComfort);
        e.edtEminimum = std::string(levels.eMinimum);
    });
}

void Tfrm1::btninfoClick() { messages_.ShowInformation(std::string(kInformationText)); }

void Tfrm1::BtnSwapWantedInterfererClick()
{
    // The swap runs inside RunAction like the two utilities below, while the presets call
    // ChangeEntries directly.
    RunAction([&] { ChangeEntries(SwapStations); });
}

void Tfrm1::btnComputeDXClick()
{
    RunAction([&] { parameters_->distanceCalculator->Compute(); });
}

void Tfrm1::btnComputeDXWWLClick()
{
    RunAction([&] {
        // Only an invalid locator gets a message; any other outcome shows nothing more here.
        if (parameters_->locatorCalculator->Compute() == LocatorOutcome::InvalidLocator)
            messages_.ShowMessage(std::string(kLocatorErrorMessage));
    });
}

// Editing either locator clears the last results, so no result stays beside locators it was not
// computed from.
void Tfrm1::edtWWloc1Change() { parameters_->locatorCalculator->ClearResults(); }

void Tfrm1::edtWWloc2Change() { parameters_->locatorCalculator->ClearResults(); }

}  // namespace fsi
