/*
 * Turns the study's typed entries into the numbers a run uses. DeriveStudyParameters parses each
 * entry in a fixed order and writes each result into `p` as soon as it has it, so a throw part-way
 * leaves the earlier fields at this run's values and the later ones at the previous run's. Each
 * derived value is computed inside ForEntry under the name of the entry it comes from.
 * RxTypeCorrection and AntennaFactorDb are plain helpers that it calls.
 */
#include "study/StudyParameters.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "model/P1546v6Profile.h"
#include "study/MessageSink.h"
#include "study/TextLabel.h"

namespace fsi {

double RxTypeCorrection(int rxType, double frequencyMHz)
{
    // 300 MHz itself counts as low: type 2 gives -21 dB at 300 MHz and -26 dB at 600 MHz.
    const bool low = frequencyMHz <= 300;
    switch (rxType) {
        case 0: return 0;
        case 1: return low ? -11 : -16;
        case 2: return low ? -21 : -26;
        case 3: return low ? -30 : -34;
        default: return 0;
    }
}

double AntennaFactorDb(double frequencyMHz, double rxAntennaGainDbi)
{
    // Example: 100 MHz with a 0 dBi antenna gives 20 * 2 - 0 - 29.8 = 10.2 dB.
    return 20 * CheckedLog10(frequencyMHz, "frequency in MHz") - rxAntennaGainDbi - 29.8;
}

void DeriveStudyParameters(StudyParameters& p, MessageSink& messages, TextLabel& lblKfactor)
{
    const StudyEntries& e = p.entries;

    // Any index other than 1, including -1 for no choice, gives P.1546-1.
    p.ModelEdition = e.cmbEdition == 1 ? Edition::P1546_6 : Edition::P1546_1;
    p.FrequencyMHz = ParseEntryDecimal(e.edtFreq, "edtFreq");
    // Only P.1546-6 checks the frequency and may stop the run; P.1546-1 warns and goes on, and it
    // accepts 30 and 3000 MHz exactly.
    if (p.ModelEdition == Edition::P1546_6)
        ForEntry("edtFreq", [&] { p1546v6::CheckFrequency(p.FrequencyMHz); });
    else if (p.FrequencyMHz < 30 || p.FrequencyMHz > 3000)
        messages.ShowMessage(std::string(kFrequencyWarning));

    p.WantedErpW = ParseEntryDecimal(e.edtPowerWanted, "edtPowerWanted");
    // Example: 100 W gives 10 * log10(100) = 20 dB.
    p.WantedErpDb = ForEntry("edtPowerWanted",
                             [&] { return 10 * CheckedLog10(p.WantedErpW, "e.r.p. of the wanted transmitter in W"); });
    p.InterfererErpW = ParseEntryDecimal(e.edtPowerInterferer, "edtPowerInterferer");
    p.InterfererErpDb = ForEntry("edtPowerInterferer",
                                 [&] { return 10 * CheckedLog10(p.InterfererErpW, "e.r.p. of the interferer in W"); });

    // The reset keeps a P.1546-6 run from carrying the previous run's correction.
    p.RxTypeCorrectionDb = 0;
    // P.1546-6 describes the receiver by its height, area and locations.
    if (p.ModelEdition == Edition::P1546_1) p.RxTypeCorrectionDb = RxTypeCorrection(e.cmbRXtype, p.FrequencyMHz);

    switch (e.rdgPR) {
        case 0: p.ProtectionRatioDb = 10; break;
        case 1: p.ProtectionRatioDb = -30; break;
        case 2: p.ProtectionRatioDb = -80; break;
        case 3:
            // Only "other" reads edtPR, so a preset ratio runs even when edtPR holds no number.
            p.OtherProtectionRatioDb = ParseEntryDecimal(e.edtPR, "edtPR");
            p.ProtectionRatioDb = p.OtherProtectionRatioDb;
            break;
        default: break;  // nothing chosen: the previous run's value stays
    }

    p.MaximumFs = ParseEntryDecimal(e.edtMAXIMUMFS, "edtMAXIMUMFS");
    p.MinimumFs = ParseEntryDecimal(e.edtMinimumFS, "edtMinimumFS");

    p.RxAntennaGainDbi = ParseEntryDecimal(e.edtRxAntGain, "edtRxAntGain");
    // Any failure of the antenna factor is reported against edtFreq.
    p.KFactorDb = ForEntry("edtFreq", [&] { return AntennaFactorDb(p.FrequencyMHz, p.RxAntennaGainDbi); });

    // The label is set last, so it changes only when every entry before it was converted.
    lblKfactor.SetCaption("K factor = " + FormatFixed(p.KFactorDb, 5, 2));
}

}  // namespace fsi
