#include "study/EntryCaptions.h"

#include "common/Error.h"
#include "common/ErrorText.h"

#include <array>
#include <utility>

namespace fsi {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kCaptions = {{
    {"edtProjectName", "Project name"},
    {"edtResultsPath", "Result path"},
    {"edtFreq", "Frequency (MHz)"},
    {"edtEmedian", "E comfort (S9) (dBµV/m)"},
    {"edtEminimum", "E min (12 dB SINAD) (dBµV/m)"},
    {"rdgPR", "Protection Ratio"},
    {"edtPR", "Protection Ratio other (dB)"},
    {"rdgPRMode", "Apply PR"},
    {"cmbRXtype", "Reception type"},
    {"edtWantedName", "wanted name"},
    {"edtPowerWanted", "Wanted ERP (Watts)"},
    {"edtHantWanted", "Wanted Hant (m)"},
    {"chkWantedETropo", "show wanted tropo"},
    {"edtDistance", "Distance wanted-interferer (km)"},
    {"edtInterfererName", "interferer name"},
    {"edtPowerInterferer", "Interferer ERP (Watts)"},
    {"edtHantInterferer", "Interferer Hant (m)"},
    {"chkInterfererESteady", "show interferer steady"},
    {"chkInterfererETropo", "show interferer tropo"},
    {"edtMinimumFS", "minimum FS (dBµV/m)"},
    {"chkKeepOldGraph", "keep old graphic"},
    {"edtLabel", "Label on wanted steady curve"},
    {"edtRxAntGain", "RX ant. gain (dBi)"},
    {"edtMAXIMUMFS", "maximum FS (dBµV/m)"},
    {"edtLATA", "latitude A"},
    {"edtLONA", "longitude A"},
    {"edtLATB", "latitude B"},
    {"edtLONB", "longitude B"},
    {"edtWWloc1", "WW loc 1"},
    {"edtWWloc2", "WW loc 2"},
    {"edtTropoTime", "Tropo time (%)"},
    {"edtSeaFrom", "Sea from (km)"},
    {"edtSeaTo", "Sea to (km)"},  // the window's "to (km)" beside "Sea from (km)"
    {"rdgSeaType", "Sea type"},
    {"edtServiceRadius", "Service radius (km)"},
    {"chkMarkRanges", "mark ranges on graphic"},
}};

}  // namespace

std::string_view EntryCaption(std::string_view control)
{
    for (const auto& [name, caption] : kCaptions)
        if (name == control) return caption;
    return {};
}

std::string EntryMessage(const Error& error)
{
    const std::string_view caption = EntryCaption(error.Entry());
    std::string text(error.what());
    if (!caption.empty() && text.rfind(caption, 0) != 0) text = std::string(caption) + ": " + text;
    return ErrorBoxText(text);
}

}  // namespace fsi
