#include "report/ReportContent.h"
#include "report/StudyReport.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace fsi {

void PrintTo(const ReportLine& l, std::ostream* os)
{
    *os << '{' << l.caption << '|' << l.value << '|' << l.unit << '}';
}

namespace {

// The inputs that describe the study reach the report under their group, in
// a planner's words: give each a value of its own and find it in its place.
TEST(ReportContent, InputsGroupedInAPlannersWords)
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

    const std::vector<ReportSection> expected = {
        {"System", {{"Project name", "pn", ""}, {"Frequency", "f1", "MHz"}, {"Protection ratio", "pr", "dB, other"}}},
        {"Wanted station", {{"Name", "wn", ""}, {"e.r.p.", "pw", "W"}, {"Antenna height", "hw", "m"}}},
        {"Interferer(s)", {{"Name", "in", ""}, {"e.r.p.", "pi", "W"}, {"Antenna height", "hi", "m"}}},
        {"Receiver", {{"Reception type", "portable reception (-21/-26 dB)", ""}, {"Antenna gain", "ag", "dBi"}}},
        {"Path and time",
         {{"Distance between the stations", "di", "km"},
          {"Time of the tropo fields", "tt", "%"},
          {"Sea from", "sf", "km"},
          {"Sea to", "st", "km"},
          {"Sea type", "warm sea", ""}}},
        {"Service",
         {{"E comfort (S9)", "ec", "dBµV/m"}, {"E min (12 dB SINAD)", "em", "dBµV/m"}, {"Service radius", "sr", "km"}}},
    };
    const auto sections = ReportInputSections(e);
    ASSERT_EQ(sections.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(sections[s].title, expected[s].title);
        EXPECT_EQ(sections[s].lines, expected[s].lines) << expected[s].title;
    }

    // Display switches, the picture's bounds, file paths and the window's
    // internal names are no inputs of the study.
    for (const auto& section : sections)
        for (const auto& line : section.lines)
            for (const char* hidden : {"Show", "Keep old", "Result path", "PR mode", "Left scale", "Maximum FS",
                                       "Minimum FS", "Hant", "Mark ranges", "Label", "rp", "mx", "mn", "lb"}) {
                EXPECT_EQ(line.caption.find(hidden), std::string::npos) << line.caption;
                EXPECT_NE(line.value, hidden) << line.caption;
            }
}

// The protection ratio in dB however it was chosen; the sea only when given;
// an empty service radius says what stands for it.
TEST(ReportContent, LinesThatReadBetterMergedOrOnlyWhenTheyApply)
{
    struct Case {
        int rdgPR;
        const char* value;
        const char* unit;
    } const ratios[] = {
        {0, "10", "dB, same channel"},
        {1, "-30", "dB, 1/2 channel"},
        {2, "-80", "dB, adjacent channel"},
        {3, "-12.5", "dB, other"},
        {-1, "(none)", ""},
    };
    for (const Case& c : ratios) {
        StudyEntries e;
        e.rdgPR = c.rdgPR;
        e.edtPR = " -12.5 ";
        const auto system = ReportInputSections(e).front();
        ASSERT_EQ(system.title, "System");
        EXPECT_EQ(system.lines.back(), (ReportLine{"Protection ratio", c.value, c.unit})) << c.rdgPR;
    }

    StudyEntries land;  // first start: no sea, no service radius
    const auto sections = ReportInputSections(land);
    const auto& path = sections[4];
    ASSERT_EQ(path.title, "Path and time");
    EXPECT_EQ(path.lines.back(), (ReportLine{"Sea", "none, all land", ""}));
    for (const auto& line : path.lines) EXPECT_FALSE(line.caption.starts_with("Sea ")) << line.caption;
    EXPECT_EQ(sections[5].lines.back(), (ReportLine{"Service radius", "the usable range", ""}));

    StudyEntries onlyTo;  // one end given is a stretch the run reads
    onlyTo.edtSeaTo = "30";
    const auto withSea = ReportInputSections(onlyTo)[4].lines;
    EXPECT_EQ(withSea.back(), (ReportLine{"Sea type", "cold sea", ""}));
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
    // Each section's lines as "Section/Caption" -> line.
    const auto linesOf = [](const StudyEntries& entries) {
        std::vector<std::pair<std::string, ReportLine>> all;
        for (const ReportSection& section : ReportInputSections(entries))
            for (const ReportLine& line : section.lines) all.emplace_back(section.title + "/" + line.caption, line);
        return all;
    };
    const auto find = [](const auto& all, const std::string& name) -> const ReportLine* {
        for (const auto& [key, line] : all)
            if (key == name) return &line;
        return nullptr;
    };
    struct Case {
        const char* name;
        const char* value;
        const char* unit;
    } const added[] = {
        {"System/Edition", "P.1546-6 (2019)", ""},
        {"Wanted station/Effective height", "-12", "m"},
        {"Wanted station/Location percentage", "90", "%"},
        {"Interferer(s)/Effective height", "", "m"},
        {"Interferer(s)/Location percentage", "50", "%"},
        {"Receiver/Antenna height", "1.5", "m"},
        {"Receiver/Environment", "urban", ""},
        {"Receiver/Clutter height R2", "", "m"},
    };
    const auto classic = linesOf(e);
    for (const Case& c : added) EXPECT_EQ(find(classic, c.name), nullptr) << c.name;
    ASSERT_NE(find(classic, "Receiver/Reception type"), nullptr);
    EXPECT_EQ(find(classic, "Receiver/Reception type")->value, "mobile reception (-11/-16 dB)");

    e.cmbEdition = 1;
    const auto lines = linesOf(e);
    EXPECT_EQ(lines.size(), classic.size() + std::size(added));
    for (const Case& c : added) {
        const ReportLine* line = find(lines, c.name);
        ASSERT_NE(line, nullptr) << c.name;
        EXPECT_EQ(line->value, c.value) << c.name;
        EXPECT_EQ(line->unit, c.unit) << c.name;
    }
    ASSERT_NE(find(lines, "Receiver/Reception type"), nullptr);
    EXPECT_EQ(find(lines, "Receiver/Reception type")->value, "mobile reception (-11/-16 dB) (not applied in P.1546-6)");

    StudyParameters p;
    p.ModelEdition = Edition::P1546_6;
    p.R2M = 15;
    const auto derived = ReportDerivedLines(p);
    ASSERT_EQ(derived.size(), 6u);
    EXPECT_EQ(derived[5].caption, "R2 used");
    EXPECT_EQ(derived[5].value, "15.0");
    EXPECT_EQ(derived[2].value, "0.00");  // no reception-type correction
}

// A further interferer is listed with interferer 1 once it has a position,
// with the values given for it; one without a position is not on the line
// and not in the report, whatever else its row holds.
TEST(ReportContent, FurtherInterferersListedOnceOnTheLine)
{
    StudyEntries e;
    e.furtherInterferers[0] = {
        .name = "HILL SITE", .position = "-12.5", .power = "500", .hant = "150", .pr = "10", .heff = "220"};
    e.furtherInterferers[4] = {.name = "", .position = "300", .power = "50", .hant = "40", .pr = "-30", .heff = ""};
    e.furtherInterferers[8] = {
        .name = "NOT PLACED", .position = " ", .power = "50", .hant = "40", .pr = "10", .heff = ""};
    const auto interferers = [](const StudyEntries& entries) {
        std::vector<ReportLine> lines;
        for (const ReportSection& section : ReportInputSections(entries))
            if (section.title == "Interferer(s)")
                for (const ReportLine& line : section.lines)
                    if (line.caption.starts_with("Interferer ")) lines.push_back(line);
        return lines;
    };
    const std::vector<ReportLine> expected = {
        {"Interferer 2 name", "HILL SITE", ""}, {"Interferer 2 position", "-12.5", "km"},
        {"Interferer 2 power", "500", "W"},     {"Interferer 2 Hant", "150", "m"},
        {"Interferer 2 PR", "10", "dB"},        {"Interferer 6 position", "300", "km"},
        {"Interferer 6 power", "50", "W"},      {"Interferer 6 Hant", "40", "m"},
        {"Interferer 6 PR", "-30", "dB"},
    };
    EXPECT_EQ(interferers(e), expected);
    e.cmbEdition = 1;  // the effective height counts in P.1546-6 only
    auto withHeff = expected;
    withHeff.insert(withHeff.begin() + 5, ReportLine{"Interferer 2 Heff", "220", "m"});
    EXPECT_EQ(interferers(e), withHeff);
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

// The field-strength table's rows in the report: the station distance or
// the farthest finite range, whichever is larger, and 10 km more.
TEST(ReportContent, TableRowsTenKilometresPastTheFarthest)
{
    StudyRanges ranges;
    const auto set = [&](std::vector<std::optional<double>> km) {
        for (std::size_t i = 0; i < ranges.size(); ++i) ranges[i] = {"", i < km.size() ? km[i] : std::nullopt};
    };
    struct Case {
        double distance;
        std::vector<std::optional<double>> ranges;
        int rows;
    } const cases[] = {
        {70, {106.7, 42.9, 19.8, 16, 16, 57.9, 70}, 117},
        {70, {10, std::nullopt, 5}, 80},
        {70, {10, 12, 5, 4, 4, 127.6, 210.2}, 221},
        {1, {}, 11},
        {995, {}, 1000},
        {70, {2000}, 1000},
    };
    for (const Case& c : cases) {
        set(c.ranges);
        EXPECT_EQ(ReportTableRows(c.distance, ranges, 1000), c.rows) << c.distance;
    }
}

}  // namespace
}  // namespace fsi
