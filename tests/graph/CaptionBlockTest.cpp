#include "GraphFixture.h"

#include "common/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace fsi::test {
namespace {

using Line = std::tuple<int, int, std::string>;

// Reduces each text to position and wording so block comparisons ignore font attributes.
std::vector<Line> Lines(const std::vector<Text>& texts)
{
    std::vector<Line> out;
    for (const Text& t : texts) out.emplace_back(t.x, t.y, t.text);
    return out;
}

// The date line comes from the fixture's fixed clock, so it is stable.
TEST_F(GraphTest, CaptionBlockOfTheFirstStart)
{
    graph.DrawCaptionBlock();
    EXPECT_EQ(Lines(canvas.texts), (std::vector<Line>{
                                       {200, 15, "Field strength and interferences"},
                                       {45, 42, "WANTED"},
                                       {45, 57, "ERP = 30 W"},
                                       {45, 72, "Ant. height = 40 m"},
                                       {823, 42, "INTERFERER"},
                                       {823, 57, "ERP = 47 W"},
                                       {823, 72, "Ant. height = 100 m"},
                                       {430, 42, "Date : 05/11/2012 09:40"},
                                       {430, 57, "Frequency = 160 MHz"},
                                       {430, 72, "Interferred by same channel (co-channel)"},
                                       {430, 87, "RX type : external antenna at 10 m (= reference)         "},
                                   }));
    // Checked before index 0 is read, so an empty block fails cleanly instead of reading past the
    // end.
    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_EQ(canvas.texts[0].points, 11);
    EXPECT_TRUE(canvas.texts[0].bold);
    EXPECT_TRUE(canvas.texts[0].underline);
    for (std::size_t i = 1; i < canvas.texts.size(); ++i) {
        EXPECT_EQ(canvas.texts[i].points, 8);
        EXPECT_FALSE(canvas.texts[i].bold || canvas.texts[i].underline);
    }
    // The next full run's scale texts are drawn in the font left here.
    EXPECT_EQ(canvas.points(), 8);
    EXPECT_FALSE(canvas.bold() || canvas.underline());
}

// Only the exact name "UNTITLED" leaves the title bare. Any other spelling, even an empty name,
// gets ": " and the name appended.
TEST_F(GraphTest, CaptionTitleFollowsTheProjectName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UNTITLED", "Field strength and interferences"},
        {"untitled", "Field strength and interferences: untitled"},
        {"", "Field strength and interferences: "},
        {"Site survey", "Field strength and interferences: Site survey"},
    };
    for (const auto& [name, title] : cases) {
        canvas.Clear();
        entries.edtProjectName = name;
        graph.DrawCaptionBlock();
        EXPECT_EQ(canvas.texts.at(0).text, title);
    }
}

// In these cases the interferer column appears only when a steady or tropo interferer is checked.
// The PR line is absent when rdgPR is -1, the RX type is left blank when it is -1, and the gain
// line is absent only under the dBuV/m scale.
TEST_F(GraphTest, CaptionLinesFollowTheChoices)
{
    struct Case {
        int rdgPR;
        int rxType;
        bool steady, tropo;
        LeftScaleUnit unit;
        std::string prLine;  // "" when none is written
        std::string rxLine;
        bool interferer;
        bool gainLine;
    };
    const Case cases[] = {
        {1, 1, true, false, LeftScaleUnit::dBm, "Interferred by channel with 1/2 spacing",
         "RX type : mobile reception (-11/-16 dB)         ", true, true},
        {2, 2, false, true, LeftScaleUnit::Smeter, "Interferred by adjacent channel            ",
         "RX type : portable reception (-21/-26 dB)         ", true, true},
        {3, 3, false, false, LeftScaleUnit::dBuVm, "Interferred with PR = -12.5 dB",
         "RX type : indoor portable reception (-30/-34 dB)         ", false, false},
        {-1, -1, false, false, LeftScaleUnit::None, "", "RX type :          ", false, true},
    };
    entries.edtPR = "-12.5";
    entries.edtRxAntGain = "2.15";
    entries.rdgPRMode = 0;  // an interference curve alone does not bring the interferer's lines
    for (const Case& c : cases) {
        canvas.Clear();
        entries.rdgPR = c.rdgPR;
        entries.cmbRXtype = c.rxType;
        entries.chkInterfererESteady = c.steady;
        entries.chkInterfererETropo = c.tropo;
        entries.leftScale = c.unit;
        graph.DrawCaptionBlock();

        // Finds the first text written exactly at a position; nullptr when nothing is there.
        const auto at = [&](int x, int y) -> const Text* {
            for (const Text& t : canvas.texts)
                if (t.x == x && t.y == y) return &t;
            return nullptr;
        };
        EXPECT_EQ(at(823, 42) != nullptr, c.interferer) << c.rdgPR;
        const Text* pr = at(430, 72);
        EXPECT_EQ(pr ? pr->text : "", c.prLine);
        ASSERT_NE(at(430, 87), nullptr);
        EXPECT_EQ(at(430, 87)->text, c.rxLine);
        const Text* gain = at(430, 102);
        // The gain line sits one step below the RX line and repeats the entry text as typed.
        EXPECT_EQ(gain ? gain->text : "", c.gainLine ? "RX antenna gain = 2.15 dBi" : "");
    }
}

// A P.1546-6 study names the edition and what its fields are for: each
// station's effective height and locations under its lines, the receiver
// in place of the reception type, the antenna gain a line lower.
TEST_F(GraphTest, CaptionBlockOfAP1546_6Study)
{
    // P.1546-6 is selected by cmbEdition 1.
    entries.cmbEdition = 1;
    entries.edtHeffWanted = "-20";
    entries.edtLocationsWanted = "90";
    entries.edtHeffInterferer = "";  // its Hant
    entries.edtLocationsInterferer = "50";
    entries.edtRxHeight = "1.5";
    entries.cmbRxArea = 2;
    entries.edtR2 = "";  // the urban area's usual 15 m
    entries.leftScale = LeftScaleUnit::dBm;
    entries.edtRxAntGain = "2.15";
    graph.DrawCaptionBlock();
    const std::vector<Line> lines = Lines(canvas.texts);
    for (const Line& expected : std::vector<Line>{
             {45, 87, "Heff = -20 m, q = 90 %"},
             {823, 87, "Heff = 100 m, q = 50 %"},
             {430, 87, "P.1546-6 (2019), RX type not applied"},
             {430, 102, "RX : h2 = 1.5 m, urban, R2 = 15 m"},
             {430, 117, "RX antenna gain = 2.15 dBi"},
         })
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << std::get<2>(expected);
    // rfind with position 0 is a prefix test: no line may begin with "RX type :".
    for (const Line& line : lines) EXPECT_NE(std::get<2>(line).rfind("RX type :", 0), 0u) << std::get<2>(line);
    // One text a place: no line is written over another.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_FALSE(std::get<0>(lines[i]) == std::get<0>(lines[j]) &&
                         std::get<1>(lines[i]) == std::get<1>(lines[j]))
                << std::get<2>(lines[i]) << " / " << std::get<2>(lines[j]);
}

// Computes the plot scale first so curve points have places, then clears the canvas so only the
// caption is seen. With a Minimum FS of -30, levels 10 and 20 at rows 300 and 301 lie at y 348 and
// 287.
class CurveLabelTest : public GraphTest {
protected:
    CurveLabelTest()
    {
        graph.ComputePlotScale();  // kY = 555/90 under Minimum FS -30
        canvas.Clear();
        SetLevel(kColWantedSteady, 300, 10);  // y = 348
        SetLevel(kColWantedSteady, 301, 20);  // y = 287
    }
};

// The label is written as the twelfth text at x 893, 20 pixels above the curve point at the
// distance row (348-20 = 328, 287-20 = 267). The label entry is emptied afterwards. A distance of
// 300.5 rounds half to even, to row 300.
TEST_F(CurveLabelTest, IsCutToSixCharactersAndConsumed)
{
    const std::tuple<const char*, const char*, const char*, int> cases[] = {
        {"Site A north", "300", "Site A", 328}, {"Rx", "300", "Rx", 328},
        {"µ-µ-µ-µ-", "300", "µ-µ-µ-", 328},  // characters, not bytes
        {"Site A", "300.5", "Site A", 328},  // 300.5 rounds to the even row 300
        {"Site A", "301", "Site A", 267},
    };
    for (const auto& [label, distance, written, y] : cases) {
        canvas.Clear();
        entries.edtLabel = label;
        entries.edtDistance = distance;
        graph.DrawCaptionBlock();
        // The eleven caption texts of the default block plus the label.
        ASSERT_EQ(canvas.texts.size(), 12u) << label;
        const Text& t = canvas.texts.back();
        EXPECT_EQ(t.text, written);
        EXPECT_EQ(t.x, 893);
        EXPECT_EQ(t.y, y);
        EXPECT_EQ(entries.edtLabel, "");
    }
}

// Zero, 1001, a negative distance and a non-number all raise Error after the eleven caption texts,
// and the cut label stays in the entry.
TEST_F(CurveLabelTest, OutsideTheTableTheRunStopsWithTheCutLabelInItsEntry)
{
    for (const char* distance : {"0", "1001", "-3", "far"}) {
        canvas.Clear();
        entries.edtLabel = "Site A north";
        entries.edtDistance = distance;
        EXPECT_THROW(graph.DrawCaptionBlock(), Error) << distance;
        EXPECT_EQ(canvas.texts.size(), 11u);  // steps 1 to 12 are written
        EXPECT_EQ(entries.edtLabel, "Site A");
    }
}

// Counts UTF-8 code points and never splits a multi-byte sequence, so two-byte characters like ü
// and µ count one each.
TEST(FirstCharacters, CountsUtf8Characters)
{
    EXPECT_EQ(FirstCharacters("", 6), "");
    EXPECT_EQ(FirstCharacters("abc", 6), "abc");
    EXPECT_EQ(FirstCharacters("abcdefgh", 6), "abcdef");
    EXPECT_EQ(FirstCharacters("Zürich Nord", 6), "Zürich");
    EXPECT_EQ(FirstCharacters("µµµµµµµ", 6), "µµµµµµ");
}

// tm_mon is zero-based and tm_year counts from 1900, so month 10 prints as 11. The result is day
// first, zero-padded, on a 24-hour clock.
TEST(FormatShortDateTime, DayMonthYearAndTwentyFourHours)
{
    std::tm t{};
    t.tm_year = 2012 - 1900;
    t.tm_mon = 10;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 40;
    EXPECT_EQ(FormatShortDateTime(t), "05/11/2012 09:40");
    t.tm_hour = 23;
    t.tm_min = 5;
    t.tm_mday = 31;
    t.tm_mon = 11;
    EXPECT_EQ(FormatShortDateTime(t), "31/12/2012 23:05");
}

}  // namespace
}  // namespace fsi::test
