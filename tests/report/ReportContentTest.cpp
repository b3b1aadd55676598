#include "report/ReportContent.h"
#include "report/StudyReport.h"

#include <gtest/gtest.h>

#include <set>

namespace fsi {
namespace {

// Every input reaches the report: give each a value of its own and find it.
TEST(ReportContent, EveryInputWithItsCaptionAndUnit)
{
    StudyEntries e;
    e.edtFreq = "f1";
    e.edtPowerWanted = "pw";
    e.edtPowerInterferer = "pi";
    e.cmbRXtype = 2;
    e.rdgPR = 3;
    e.edtPR = "pr";
    e.edtMAXIMUMFS = "mx";
    e.edtMinimumFS = "mn";
    e.edtRxAntGain = "ag";
    e.edtHantWanted = "hw";
    e.edtHantInterferer = "hi";
    e.chkKeepOldGraph = true;
    e.chkWantedETropo = false;
    e.rdgPRMode = 1;
    e.edtDistance = "di";
    e.edtEmedian = "ec";
    e.edtEminimum = "em";
    e.edtProjectName = "pn";
    e.edtResultsPath = "rp";
    e.edtWantedName = "wn";
    e.edtInterfererName = "in";
    e.edtLabel = "lb";
    e.leftScale = LeftScaleUnit::Smeter;
    e.edtTropoTime = "tt";
    e.edtSeaFrom = "sf";
    e.edtSeaTo = "st";
    e.rdgSeaType = 1;
    e.edtServiceRadius = "sr";
    e.chkMarkRanges = true;

    struct Case {
        const char* caption;
        const char* value;
        const char* unit;
    } const cases[] = {
        {"Project name", "pn", ""},
        {"Result path", "rp", ""},
        {"Frequency", "f1", "MHz"},
        {"E comfort (S9)", "ec", "dBµV/m"},
        {"E min (12 dB SINAD)", "em", "dBµV/m"},
        {"Protection ratio", "other (dB)", ""},
        {"Protection ratio other", "pr", "dB"},
        {"PR mode", "on steady", ""},
        {"Reception type", "portable reception (-21/-26 dB)", ""},
        {"Wanted name", "wn", ""},
        {"Wanted ERP", "pw", "W"},
        {"Wanted Hant", "hw", "m"},
        {"Show wanted tropo", "no", ""},
        {"Distance wanted-interferer", "di", "km"},
        {"Interferer name", "in", ""},
        {"Interferer ERP", "pi", "W"},
        {"Interferer Hant", "hi", "m"},
        {"Show interferer steady", "yes", ""},
        {"Show interferer tropo", "yes", ""},
        {"Minimum FS", "mn", "dBµV/m"},
        {"Maximum FS", "mx", "dBµV/m"},
        {"Keep old graphic", "yes", ""},
        {"Label on wanted steady curve", "lb", ""},
        {"Left scale", "S meter", ""},
        {"RX ant. gain", "ag", "dBi"},
        {"Tropo time", "tt", "%"},
        {"Sea from", "sf", "km"},
        {"Sea to", "st", "km"},
        {"Sea type", "warm sea", ""},
        {"Service radius", "sr", "km"},
        {"Mark ranges on graphic", "yes", ""},
    };
    const auto lines = ReportInputLines(e);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].caption, cases[i].caption);
        EXPECT_EQ(lines[i].value, cases[i].value) << cases[i].caption;
        EXPECT_EQ(lines[i].unit, cases[i].unit) << cases[i].caption;
    }

    // Nothing chosen is said so, not left out.
    e.cmbRXtype = -1;
    e.rdgPR = 7;
    e.leftScale = LeftScaleUnit::None;
    const auto none = ReportInputLines(e);
    EXPECT_EQ(none[5].value, "(none)");
    EXPECT_EQ(none[8].value, "(none)");
    EXPECT_EQ(none[23].value, "(none)");
}

// A P.1546-6 study's report names the edition, lists what only it reads
// (each in its station's or the receiver's place in the catalogue) and says
// that the reception type is not applied; a P.1546-1 report has none of it.
TEST(ReportContent, TheEditionAndItsInputsOnlyInAP1546_6Study)
{
    StudyEntries e;
    e.cmbRXtype = 1;
    e.edtHeffWanted = "-12";
    e.edtLocationsWanted = "90";
    e.edtHeffInterferer = "";
    e.edtLocationsInterferer = "50";
    e.edtRxHeight = "1.5";
    e.cmbRxArea = 2;
    e.edtR2 = "";
    const auto classic = ReportInputLines(e);
    for (const ReportLine& line : classic) {
        EXPECT_TRUE(line.caption.find("Heff") == std::string::npos && line.caption.find("Rx ") == std::string::npos &&
                    line.caption != "Edition" && line.caption != "R2")
            << line.caption;
        if (line.caption == "Reception type") EXPECT_EQ(line.value, "mobile reception (-11/-16 dB)");
    }

    e.cmbEdition = 1;
    const auto lines = ReportInputLines(e);
    ASSERT_EQ(lines.size(), classic.size() + 8);
    struct Case {
        const char* caption;
        const char* value;
        const char* unit;
    } const added[] = {
        {"Edition", "P.1546-6 (2019)", ""},
        {"Wanted Heff", "-12", "m"},
        {"Locations wanted", "90", "%"},
        {"Interferer Heff", "", "m"},
        {"Locations interferer", "50", "%"},
        {"Rx height", "1.5", "m"},
        {"Rx area", "urban", ""},
        {"R2", "", "m"},
    };
    for (std::size_t i = 0; i < std::size(added); ++i) {
        const ReportLine& line = lines[classic.size() + i];
        EXPECT_EQ(line.caption, added[i].caption);
        EXPECT_EQ(line.value, added[i].value) << added[i].caption;
        EXPECT_EQ(line.unit, added[i].unit) << added[i].caption;
    }
    EXPECT_EQ(lines[8].caption, "Reception type");
    EXPECT_EQ(lines[8].value, "mobile reception (-11/-16 dB) (not applied in P.1546-6)");

    StudyParameters p;
    p.ModelEdition = Edition::P1546_6;
    p.R2M = 15;
    const auto derived = ReportDerivedLines(p);
    ASSERT_EQ(derived.size(), 6u);
    EXPECT_EQ(derived[5].caption, "R2 used");
    EXPECT_EQ(derived[5].value, "15.0");
    EXPECT_EQ(derived[2].value, "0.00");  // no reception-type correction
}

TEST(ReportContent, DerivedValuesRangesAndFileName)
{
    StudyParameters p;
    p.WantedErpDb = 14.771212547;
    p.InterfererErpDb = -3.005;
    p.RxTypeCorrectionDb = -11;
    p.ProtectionRatioDb = -12.5;
    p.KFactorDb = 14.2824;
    const auto derived = ReportDerivedLines(p);
    ASSERT_EQ(derived.size(), 5u);
    const char* const values[] = {"14.77", "-3.00", "-11.00", "-12.50", "14.28"};
    const char* const units[] = {"dBW", "dBW", "dB", "dB", "dB"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(derived[i].value, values[i]) << derived[i].caption;
        EXPECT_EQ(derived[i].unit, units[i]) << derived[i].caption;
    }

    StudyRanges ranges;
    const char* const texts[] = {"12.3", "<1.0", ">199.0", "—", "4.0", "250.5", ">1025.0"};
    for (int i = 0; i < kRangeCount; ++i) ranges[i].text = texts[i];
    const auto lines = ReportRangeLines(ranges);
    ASSERT_EQ(lines.size(), 7u);
    for (int i = 0; i < kRangeCount; ++i) {
        EXPECT_EQ(lines[i].caption, kRangeNames[i]);
        EXPECT_EQ(lines[i].value, texts[i]);
        // "—" is no distance: it stands alone, without "km".
        EXPECT_EQ(lines[i].unit, std::string(texts[i]) == "—" ? "" : "km") << texts[i];
    }

    EXPECT_EQ(ReportFileName("/home/u/results", "20121105094012", "UNTITLED"),
              "/home/u/results/report_20121105094012_UNTITLED.pdf");
}

}  // namespace
}  // namespace fsi
