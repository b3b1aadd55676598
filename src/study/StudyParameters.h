#pragma once

#include "study/Edition.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fsi {

class MessageSink;
class TextLabel;

// The unit of the graph's second level scale, one radio button each.
enum class LeftScaleUnit { None = -1, dBuVm = 0, dBm, dBmicroVolt, microVolt, Smeter };

inline constexpr std::array<std::string_view, 4> kRxTypeItems = {
    "external antenna at 10 m (= reference)",
    "mobile reception (-11/-16 dB)",
    "portable reception (-21/-26 dB)",
    "indoor portable reception (-30/-34 dB)",
};
inline constexpr std::array<std::string_view, 4> kProtectionItems = {
    "same channel       :   10 dB",
    "1/2 channel          : - 30 dB",
    "adjacent channel  : - 80 dB",
    "other (dB)",
};
inline constexpr std::array<std::string_view, 3> kPrModeItems = {"on tropo", "on steady", "never "};
inline constexpr std::array<std::string_view, 2> kSeaTypeItems = {"cold sea", "warm sea"};

// The interferers beside the classic one (interferer 1 at "Distance"):
// numbers 2 to 10, each a row of the window's "Interferers" grid.
inline constexpr int kFirstFurtherInterferer = 2;
inline constexpr int kLastInterferer = 10;
inline constexpr std::size_t kFurtherInterfererCount = kLastInterferer - kFirstFurtherInterferer + 1;

// One further interferer's entries as typed. An empty position: absent.
struct FurtherInterfererEntries {
    std::string name;
    std::string position;  // km from the wanted station towards interferer 1
    std::string power;     // e.r.p., W
    std::string hant;      // antenna height, m
    std::string pr;        // protection ratio applied, dB
    std::string heff;      // effective height, m (P.1546-6)
};
// What the reception type's texts say in a P.1546-6 study, where the
// receiver is described by its height, area and percentage of locations.
inline constexpr std::string_view kRxTypeNotApplied = " (not applied in P.1546-6)";

inline constexpr std::array<std::string_view, 4> kRxAreaItems = {"rural", "suburban", "urban", "dense urban"};

inline constexpr std::string_view kFrequencyWarning = "Frequency must be > 30 MHz and < 3000 MHz";

// The study's inputs exactly as the window's controls hold them: texts are
// parsed only when a run needs them, item indexes are -1 when nothing is
// chosen. Members carry the names of their controls. A new StudyEntries holds
// the first-start values of the input catalogue (study/InputCatalogue.h),
// whose rows say what each member is.
struct StudyEntries {
    StudyEntries();

    std::string edtFreq;
    std::string edtPowerWanted;
    std::string edtPowerInterferer;
    int cmbRXtype = 0;
    int rdgPR = 0;
    std::string edtPR;
    std::string edtMAXIMUMFS;
    std::string edtMinimumFS;
    std::string edtRxAntGain;
    std::string edtHantWanted;
    std::string edtHantInterferer;
    bool chkKeepOldGraph = false;
    bool chkWantedETropo = false;
    bool chkInterfererESteady = false;
    bool chkInterfererETropo = false;
    int rdgPRMode = 0;

    std::string edtDistance;
    std::string edtEmedian;
    std::string edtEminimum;
    std::string edtProjectName;
    std::string edtResultsPath;
    std::string edtWantedName;
    std::string edtInterfererName;
    std::string edtLabel;
    LeftScaleUnit leftScale = LeftScaleUnit::None;

    // Inputs added to the classic ones; at their first-start values a study
    // is exactly the classic one.
    std::string edtTropoTime;      // % of the time of the "tropo" columns
    std::string edtSeaFrom;        // sea stretch on the line, km from the wanted
    std::string edtSeaTo;          // station towards the interferer; empty: all land
    int rdgSeaType = 0;            // index into kSeaTypeItems
    std::string edtServiceRadius;  // km; empty: the usable range
    bool chkMarkRanges = false;    // draw the ranges on the picture

    // Interferers 2 to 10, [k - kFirstFurtherInterferer].
    std::array<FurtherInterfererEntries, kFurtherInterfererCount> furtherInterferers;
    // The edition of the model (an index into kEditionItems) and the inputs
    // only P.1546-6 reads; a P.1546-1 study ignores them.
    int cmbEdition = 0;
    std::string edtHeffWanted;  // effective heights, m; empty: the station's Hant
    std::string edtHeffInterferer;
    std::string edtRxHeight;         // the receiving antenna above ground, m
    int cmbRxArea = 0;               // an index into kRxAreaItems
    std::string edtR2;               // the receiver's clutter height, m; empty: the area's usual one
    std::string edtLocationsWanted;  // % of locations of each station's field
    std::string edtLocationsInterferer;
};

// The entries plus the numbers a run parses and derives from them. A parsed
// or derived field keeps its last value until a later run replaces it, also
// when that run stops on an error before reaching it.
struct StudyParameters {
    StudyEntries entries;

    double FrequencyMHz = 0;  // read by the "default" action: 0 before the first run
    double WantedErpW = 0;
    double InterfererErpW = 0;
    double OtherProtectionRatioDb = 0;
    double MaximumFs = 0;
    double MinimumFs = 0;
    double RxAntennaGainDbi = 0;
    double WantedHeightM = 0;  // converted by the field-strength table
    double InterfererHeightM = 0;

    double WantedErpDb = 0;
    double InterfererErpDb = 0;
    double RxTypeCorrectionDb = 0;
    double ProtectionRatioDb = 0;
    double KFactorDb = 0;

    // The time and the sea of the line, converted by ParsePathAndTime when the
    // field-strength table is filled. The defaults are the classic study's:
    // 1 % for the "tropo" columns, all land.
    double TropoTimePercent = 1;
    bool SeaOnLine = false;  // a sea stretch of some length is given
    double SeaFromKm = 0;    // km from the wanted station
    double SeaToKm = 0;
    bool SeaWarm = false;          // warm sea, else cold
    double StationDistanceKm = 0;  // edtDistance, converted only when there is sea

    // The edition, set by DeriveStudyParameters, and what P.1546-6 reads,
    // converted with the stations (ConvertWantedStation and
    // ConvertInterfererStation) in a P.1546-6 study only.
    Edition ModelEdition = Edition::P1546_1;
    std::optional<double> WantedHeffM;  // none: the station's Hant
    std::optional<double> InterfererHeffM;
    double WantedLocationsPercent = 50;
    double InterfererLocationsPercent = 50;
    double RxHeightM = 10;
    int RxArea = 0;  // an index into kRxAreaItems
    double R2M = 10;
};

// Reception-type correction in dB; 0 for "none chosen" or an unknown index.
double RxTypeCorrection(int rxType, double frequencyMHz);

// Antenna factor of a receiving antenna on 50 ohms, dB.
double AntennaFactorDb(double frequencyMHz, double rxAntennaGainDbi);

// The start of every run: converts the entries in order, derives the dB
// values and sets lblKfactor. A frequency outside 30..3000 MHz is shown on
// `messages` and the run goes on. Throws fsi::Error at the first entry that
// is no number or value that has no logarithm; fields set before stay set.
void DeriveStudyParameters(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor);

}  // namespace fsi
