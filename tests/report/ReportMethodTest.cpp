/*
 * Checks the method section of the report. MethodSubject gives an edition's title,
 * MethodParagraphs turns a MethodFacts into paragraphs, and MethodFactsOf reads those facts from
 * StudyParameters. Each case builds its facts by copying a base value and changing a few fields,
 * then lists phrases the joined text must hold and phrases it must not.
 */
#include "report/ReportMethod.h"

#include "study/StudyParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fsi {
namespace {

// Ends each paragraph with a line end, so a searched phrase without one can never match across two
// paragraphs; an empty list gives an empty text, where every absent phrase passes.
std::string Joined(const std::vector<std::string>& paragraphs)
{
    std::string text;
    for (const auto& p : paragraphs) text += p + "\n";
    return text;
}

TEST(ReportMethod, EditionNamesAndTitles)
{
    // The two editions differ in the year and in the upper frequency, 3 000 against 4 000 MHz.
    EXPECT_EQ(MethodSubject(ReportEdition::P1546_1),
              "Recommendation ITU-R P.1546-1 (2003): Method for point-to-area predictions for terrestrial services in "
              "the frequency range 30 MHz to 3 000 MHz");
    EXPECT_EQ(MethodSubject(ReportEdition::P1546_6),
              "Recommendation ITU-R P.1546-6 (2019): Method for point-to-area predictions for terrestrial services in "
              "the frequency range 30 MHz to 4 000 MHz");
}

// Each fact of the study shows in the method's text, and only where it
// applies: a case names what must be read and what must not.
TEST(ReportMethod, TheTextFollowsTheStudy)
{
    struct Case {
        const char* name;
        MethodFacts facts;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Only time and reception type are set; every other field keeps its default, which the first
    // case expects to read as all land, 10 m and P.1546-1 wording.
    MethodFacts classic;
    classic.tropoTimePercent = 1;
    classic.receptionType = "external antenna at 10 m (= reference)";
    MethodFacts mobile = classic;
    mobile.tropoTimePercent = 10;
    mobile.receptionType = "mobile reception (-11/-16 dB)";
    mobile.receptionCorrectionDb = -11;
    // seaWarm stays unset, so the text must say cold; 20 to 45.5 km lies inside the 70 km between
    // the stations.
    MethodFacts stretch = classic;
    stretch.sea = true;
    stretch.seaFromKm = 20;
    stretch.seaToKm = 45.5;
    stretch.stationDistanceKm = 70;
    // A span from 0 to 1000 km covers the whole 70 km line, so the text must speak of the whole
    // line rather than a stretch.
    MethodFacts wholeSea = stretch;
    wholeSea.seaFromKm = 0;
    wholeSea.seaToKm = 1000;
    wholeSea.seaWarm = true;
    MethodFacts several = classic;
    several.interfererCount = 3;
    // Starts from defaults, not from classic, so receptionType is empty; the case then expects "no
    // reception-type correction" and no "Reception type:" line.
    MethodFacts current;
    current.edition = ReportEdition::P1546_6;
    current.tropoTimePercent = 5;
    current.locationsWantedPercent = 90;
    current.locationsInterfererPercent = 50;
    current.rxHeightM = 1.5;
    // With area 2 and no clutter height, the text names an urban area with the usual R2 of 15 m;
    // currentR2 gives area 0 and a typed 7.5 m instead.
    current.rxArea = 2;
    MethodFacts currentR2 = current;
    currentR2.rxArea = 0;
    currentR2.clutterHeightM = 7.5;

    const Case cases[] = {
        {"first start",
         classic,
         {"steady fields for 50 % of the time", "tropo fields for 1 % of the time", "50 % of locations",
          "10 m above ground", "external antenna at 10 m (= reference), no correction.", "all land", "no terrain data",
          "antenna heights as given"},
         {"sea", "power-sum", "R2", "P.1546-6"}},
        {"mobile, 10 %",
         mobile,
         {"tropo fields for 10 % of the time",
          "mobile reception (-11/-16 dB), a correction of -11.00 dB applied to the field of every station."},
         {"no correction"}},
        {"sea stretch",
         stretch,
         {"Path: land, with a stretch of cold sea from 20 km to 45.5 km from the wanted station towards the "
          "interferer",
          "mixed-path rule"},
         {"all land", "warm"}},
        {"sea on the whole line", wholeSea, {"Path: warm sea over the whole line between the stations"}, {"cold"}},
        {"several interferers", several, {"added as powers (the power-sum method)"}, {}},
        {"P.1546-6, urban",
         current,
         {"tropo fields for 5 % of the time", "the wanted field for 90 % of locations",
          "the interfering fields for 50 % of locations", "antenna 1.5 m above ground in an urban area",
          "clutter height R2 15 m (the area's usual value)", "no reception-type correction", "heff", "troposcatter"},
         {"Reception type:", "10 m above ground"}},
        {"P.1546-6, R2 given", currentR2, {"in a rural area", "R2 7.5 m;"}, {"usual value"}},
    };
    // A failure message names the case and the phrase, so one run shows every missing or unwanted
    // phrase.
    for (const Case& c : cases) {
        const std::string text = Joined(MethodParagraphs(c.facts));
        for (const auto& part : c.present) EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part;
        for (const auto& part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part;
    }
}

// The facts a run leaves in its parameters: time, sea, reception type.
TEST(ReportMethod, FactsOfARun)
{
    // The reception type's name comes from cmbRXtype 1, while the correction comes from
    // RxTypeCorrectionDb: -16 here, not the -11 that the name also shows.
    StudyParameters p;
    p.TropoTimePercent = 10;
    p.SeaOnLine = true;
    p.SeaFromKm = 5;
    p.SeaToKm = 9;
    p.SeaWarm = true;
    p.StationDistanceKm = 30;
    p.entries.cmbRXtype = 1;
    p.RxTypeCorrectionDb = -16;
    const MethodFacts f = MethodFactsOf(p);
    // ModelEdition is left at its default, which maps to P.1546-1; with no interferer set, the
    // count is 1.
    EXPECT_EQ(f.edition, ReportEdition::P1546_1);
    EXPECT_EQ(f.tropoTimePercent, 10);
    EXPECT_TRUE(f.sea && f.seaWarm);
    EXPECT_EQ(f.seaFromKm, 5);
    EXPECT_EQ(f.seaToKm, 9);
    EXPECT_EQ(f.stationDistanceKm, 30);
    EXPECT_EQ(f.receptionType, "mobile reception (-11/-16 dB)");
    EXPECT_EQ(f.receptionCorrectionDb, -16);
    EXPECT_EQ(f.interfererCount, 1);

    // A combo index of -1 leaves no reception type, and the paragraphs say so.
    p.entries.cmbRXtype = -1;  // nothing chosen
    EXPECT_NE(Joined(MethodParagraphs(MethodFactsOf(p))).find("Reception type: none chosen"), std::string::npos);
}

// A P.1546-6 study names its edition, its receiver and its locations; R2 is
// named only where it was typed.
TEST(ReportMethod, FactsOfAP1546_6Study)
{
    StudyParameters p;
    p.ModelEdition = Edition::P1546_6;
    p.WantedLocationsPercent = 90;
    p.InterfererLocationsPercent = 10;
    p.RxHeightM = 1.5;
    p.RxArea = 2;
    p.R2M = 15;
    MethodFacts f = MethodFactsOf(p);
    EXPECT_EQ(f.edition, ReportEdition::P1546_6);
    EXPECT_EQ(f.locationsWantedPercent, 90);
    EXPECT_EQ(f.locationsInterfererPercent, 10);
    EXPECT_EQ(f.rxHeightM, 1.5);
    EXPECT_EQ(f.rxArea, 2);
    // R2M holds 15 but edtR2 is empty, so no clutter height is taken; only the typed entry makes
    // R2 appear.
    EXPECT_FALSE(f.clutterHeightM.has_value());
    p.entries.edtR2 = "25";
    p.R2M = 25;
    f = MethodFactsOf(p);
    ASSERT_TRUE(f.clutterHeightM.has_value());
    EXPECT_EQ(*f.clutterHeightM, 25);
}

}  // namespace
}  // namespace fsi
