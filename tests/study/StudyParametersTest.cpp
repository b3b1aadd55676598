/*
 * Tests DeriveStudyParameters. It covers the frequency warning range and the fact that a warning
 * does not stop the run, the derived dB values and the K-factor caption, and the reception-type
 * correction by type and frequency. It also covers the protection-ratio choices, including keeping
 * the last ratio when none is chosen. A failing entry must throw at its own step: values set by
 * earlier steps of that run stay set, and later ones keep the previous run's values.
 */
#include "StudyFixture.h"

#include "common/Error.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using fsi::testing::Study;

TEST(DeriveStudyParameters, FrequencyWarningOnlyOutside30To3000AndTheRunGoesOn)
{
    struct Case {
        const char* freq;
        bool warned;
    } const cases[] = {{"30", false},  {"3000", false},  {"160", false},
                       {"29.9", true}, {"3000.1", true}, {"3500", true}};
    for (const auto& c : cases) {
        Study s;
        s.params.entries.edtFreq = c.freq;
        fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
        EXPECT_EQ(s.messages.shown.size(), c.warned ? 1u : 0u) << c.freq;
        if (c.warned) {
            EXPECT_EQ(s.messages.shown[0], "Frequency must be > 30 MHz and < 3000 MHz");
        }
        // rfind with position 0 tests that the caption starts with "K factor = ". This proves the
        // run reached the K-factor step despite the warning.
        EXPECT_EQ(s.lblKfactor.Caption().rfind("K factor = ", 0), 0u) << "the run did not complete for " << c.freq;
    }
}

TEST(DeriveStudyParameters, DerivedValues)
{
    Study s;
    auto& e = s.params.entries;
    e.edtFreq = "160";
    e.edtPowerWanted = "1000";
    e.edtPowerInterferer = "47";
    e.edtRxAntGain = "0";
    e.edtMinimumFS = "-30";
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
    // 1000 W is 10·log10(1000) = 30 dB.
    EXPECT_DOUBLE_EQ(s.params.WantedErpDb, 30);
    EXPECT_DOUBLE_EQ(s.params.InterfererErpDb, 10 * std::log10(47.0));
    EXPECT_NEAR(s.params.KFactorDb, 14.2824, 5e-5);
    EXPECT_EQ(s.lblKfactor.Caption(), "K factor = 14.28");
    EXPECT_EQ(s.params.MaximumFs, 100);
    EXPECT_EQ(s.params.MinimumFs, -30);
    EXPECT_EQ(s.params.ProtectionRatioDb, 10);

    e.edtFreq = "100";
    e.edtRxAntGain = "2.15";
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
    EXPECT_EQ(s.lblKfactor.Caption(), "K factor =  8.05");  // "%5.2f" pads to five characters
}

TEST(DeriveStudyParameters, ReceptionTypeCorrection)
{
    struct Case {
        int rxType;
        const char* freq;
        double correction;
    } const cases[] = {
        {0, "160", 0},   {1, "300", -11},  {1, "300.1", -16}, {2, "300", -21}, {2, "450", -26},
        {3, "100", -30}, {3, "2000", -34}, {-1, "160", 0},    {7, "160", 0},
    };
    for (const auto& c : cases) {
        Study s;
        s.params.entries.cmbRXtype = c.rxType;
        s.params.entries.edtFreq = c.freq;
        fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
        EXPECT_EQ(s.params.RxTypeCorrectionDb, c.correction) << c.rxType << " at " << c.freq;
    }
}

TEST(DeriveStudyParameters, ProtectionRatioChoices)
{
    struct Case {
        int choice;
        const char* other;
        double ratio;
    } const cases[] = {{0, "junk", 10}, {1, "junk", -30}, {2, "junk", -80}, {3, "-12.5", -12.5}};
    for (const auto& c : cases) {
        Study s;
        s.params.entries.rdgPR = c.choice;
        s.params.entries.edtPR = c.other;  // read only for "other (dB)"
        fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
        EXPECT_EQ(s.params.ProtectionRatioDb, c.ratio) << c.choice;
    }

    // With nothing chosen the ratio of the previous run stays.
    Study s;
    s.params.entries.rdgPR = 1;
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
    // With rdgPR at -1 the ratio of -30 set by the previous run's choice 1 is kept.
    s.params.entries.rdgPR = -1;
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);
    EXPECT_EQ(s.params.ProtectionRatioDb, -30);
}

TEST(DeriveStudyParameters, AFailureStopsAtItsStepAndKeepsWhatCameBefore)
{
    Study s;
    fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor);  // a good first run
    const fsi::StudyParameters first = s.params;

    // A frequency that is no number: nothing changes, not even FrequencyMHz.
    s.params.entries.edtFreq = "16O";
    // "16O" ends in a letter O, not a zero, so it is no number and the run throws before
    // FrequencyMHz is set.
    EXPECT_THROW(fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor), fsi::Error);
    EXPECT_EQ(s.params.FrequencyMHz, first.FrequencyMHz);

    // A power of 0 W: the frequency is recorded, the dB values are not.
    s.params.entries.edtFreq = "450";
    s.params.entries.edtPowerWanted = "0";
    s.params.entries.cmbRXtype = 2;
    // The run records 450 MHz, then fails on the 0 W power before setting the ERP or the rx-type
    // correction, so type 2's value at 450 MHz never appears.
    EXPECT_THROW(fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor), fsi::Error);
    EXPECT_EQ(s.params.FrequencyMHz, 450);
    EXPECT_EQ(s.params.WantedErpDb, first.WantedErpDb);
    EXPECT_EQ(s.params.RxTypeCorrectionDb, first.RxTypeCorrectionDb);

    // A frequency of 0: warned about, then the run stops at the antenna factor.
    s.params.entries.edtFreq = "0";
    s.params.entries.edtPowerWanted = "1000";
    s.lblKfactor.SetCaption("before");
    s.messages.shown.clear();
    // A frequency of 0 is warned about once, the ERP and minimum field strength steps still run,
    // and the K-factor step fails before the caption is rewritten.
    EXPECT_THROW(fsi::DeriveStudyParameters(s.params, s.messages, s.lblKfactor), fsi::Error);
    EXPECT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.params.WantedErpDb, 30);
    EXPECT_EQ(s.params.MinimumFs, 30);
    EXPECT_EQ(s.lblKfactor.Caption(), "before");
}

}  // namespace
