/*
 * Checks VerdictLines, which turns a study's parameters and ranges into the sentences of the
 * report's verdict. Study fixes E min, the interferer's name, the time percentage and the
 * protection ratio. Ranges fills every range from table-style texts, and Km gives each one its
 * number where the text has one. Each case compares the whole list of lines, so wording, order and
 * count all matter.
 */
#include "report/ReportVerdict.h"

#include "study/StudyParameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace fsi {
namespace {

// The number is read only when the text starts with a digit: Km("16.0") gives 16.0, while "<1.0",
// ">1120.0" and "—" keep no number, as the table shows them.
RangeValue Km(const char* text)
{
    RangeValue v{text, std::nullopt};
    if (text[0] >= '0' && text[0] <= '9') v.km = std::stod(text);
    return v;
}

// E comfort and the steady interference range stay fixed at 40.0 and 30.0 km for every case; the
// other five come from the arguments.
StudyRanges Ranges(const char* emin, const char* tropo, const char* usable, const char* sepSteady, const char* sepTropo)
{
    StudyRanges r;
    r[kRangeNoiseEmin] = Km(emin);
    r[kRangeNoiseEcomfort] = Km("40.0");
    r[kRangeInterferenceSteady] = Km("30.0");
    r[kRangeInterferenceTropo] = Km(tropo);
    r[kRangeUsable] = Km(usable);
    r[kRangeSeparationSteady] = Km(sepSteady);
    r[kRangeSeparationTropo] = Km(sepTropo);
    return r;
}

// Distance and radius are entry texts; an empty radius makes the verdict fall back to the usable
// range, as the second case expects.
StudyParameters Study(const char* distance, const char* radius)
{
    StudyParameters p;
    p.entries.edtDistance = distance;
    p.entries.edtServiceRadius = radius;
    p.entries.edtEminimum = "-2";
    p.entries.edtInterfererName = "HILL TOP";
    p.TropoTimePercent = 1;
    p.ProtectionRatioDb = 10;
    return p;
}

// The verdict's sentences for hand-made ranges: what limits the usable range,
// whether the radius is protected, the separations, a radius past E min.
TEST(ReportVerdict, SentencesFromTheRanges)
{
    // For example, the first case needs 70.0 km of tropo separation with the stations 70 km apart,
    // which is protected. The second needs 88.0 km at 60 km, which is not. In the third, E min
    // falls at 106.7 km, inside a 120 km radius, which adds a fourth sentence.
    struct Case {
        const char* name;
        StudyParameters p;
        StudyRanges ranges;
        // As the cases use it, this holds the study's own protection sentence, the limiting
        // interferer's name and the interferer count. An empty name with several interferers reads
        // as "the interferers together".
        VerdictExtras extras;
        std::vector<std::string> lines;
    } const cases[] = {
        {"interference limits, radius protected",
         Study("70", "16"),
         Ranges("106.7", "16.0", "16.0", "57.9", "70.0"),
         {},
         {"Usable range: 16.0 km, limited by interference from HILL TOP (1 % of the time, protection ratio 10 dB).",
          "Service radius 16.0 km: protected against HILL TOP (1 % of the time): the stations are 70 km apart, 70.0 km "
          "needed.",
          "Required separations for 16.0 km: 57.9 km (50 % of the time), 70.0 km (1 % of the time); the stations are "
          "70 km apart."}},
        {"noise limits, radius the usable range, not protected",
         Study("60", ""),
         Ranges("25.5", "30.1", "25.5", "70.2", "88.0"),
         {},
         {"Usable range: 25.5 km, limited by noise: the wanted field falls below E min (-2 dBµV/m).",
          "Service radius 25.5 km (the usable range): not protected against HILL TOP (1 % of the time): the stations "
          "are 60 km apart, 88.0 km needed.",
          "Required separations for 25.5 km: 70.2 km (50 % of the time), 88.0 km (1 % of the time); the stations are "
          "60 km apart."}},
        {"radius past the noise-limited range, no separation enough",
         Study("70", "120"),
         Ranges("106.7", "16.0", "16.0", ">1120.0", ">1120.0"),
         {},
         {"Usable range: 16.0 km, limited by interference from HILL TOP (1 % of the time, protection ratio 10 dB).",
          "Service radius 120.0 km: not protected against HILL TOP (1 % of the time): no separation up to 1120.0 km "
          "is enough.",
          "Required separations for 120.0 km: >1120.0 km (50 % of the time), >1120.0 km (1 % of the time); the "
          "stations are 70 km apart.",
          "The wanted field falls below E min at 106.7 km, inside the service radius: the service radius is not "
          "covered."}},
        {"below E min from the start",
         Study("70", ""),
         Ranges("<1.0", "16.0", "<1.0", "—", "—"),
         {},
         {"Usable range: less than 1.0 km, limited by noise: the wanted field falls below E min (-2 dBµV/m).",
          "Service radius: none, since there is no usable range to protect.",
          "Required separations: none, without a service radius."}},
        {"usable past the line's end, no radius given",
         Study("200", ""),
         Ranges(">1000.0", ">199.0", ">199.0", "—", "—"),
         {},
         {"Usable range: more than 199.0 km: interference does not limit it before the interferer's site.",
          "Service radius: none given, and the usable range has no end on the line: no separation is worked out.",
          "Required separations: none, without a service radius."}},
        {"stations too close",
         Study("1", ""),
         Ranges("106.7", "—", "—", "—", "—"),
         {},
         {"Usable range: none worked out: the stations are less than 2 km apart.",
          "Service radius: none, since there is no usable range to protect.",
          "Required separations: none, without a service radius."}},
        {"several interferers: the study's own verdict and the limiting one",
         Study("70", "20"),
         Ranges("106.7", "14.2", "14.2", "57.9", "—"),
         {"Protected to 20.0 km: no — margin −6.3 dB at 17 km, INTERFERER 3", "INTERFERER 3", 3},
         {"Usable range: 14.2 km, limited by interference from INTERFERER 3 (1 % of the time, protection ratio 10 "
          "dB).",
          "Protected to 20.0 km: no — margin −6.3 dB at 17 km, INTERFERER 3",
          "Required separations for 20.0 km: 57.9 km (50 % of the time), — (1 % of the time); the stations are 70 km "
          "apart."}},
        {"several interferers, none named: they limit together",
         Study("70", "20"),
         Ranges("106.7", "14.2", "14.2", "57.9", "—"),
         {"", "", 4},
         {"Usable range: 14.2 km, limited by interference from the interferers together (1 % of the time, "
          "protection ratio 10 dB).",
          "Service radius 20.0 km: not protected against the interferers together (1 % of the time): the other "
          "interferers alone already break it.",
          "Required separations for 20.0 km: 57.9 km (50 % of the time), — (1 % of the time); the stations are 70 km "
          "apart."}},
    };
    // Compares whole vectors, so an extra, missing or reordered sentence fails as well as a
    // changed word.
    for (const Case& c : cases) EXPECT_EQ(VerdictLines(c.p, c.ranges, c.extras), c.lines) << c.name;
}

// An interference-limited usable range needs exactly the distance the
// stations have; the exact crossing may lie a hair beyond it, but the page
// reads "200.0 km needed" for stations 200 km apart, and that is protected.
TEST(ReportVerdict, ASeparationIsMetAsThePageShowsIt)
{
    // The usable range of 38.2 km is well inside E min at 106.7 km, so no fourth sentence follows.
    StudyRanges r = Ranges("106.7", "38.2", "38.2", "122.8", "200.0");
    // The exact crossing lies just past the 200 km between the stations, but its text reads 200.0.
    // The expected sentence says protected, so the comparison follows the shown value.
    r[kRangeSeparationTropo].km = 200.00004;
    const std::vector<std::string> lines = VerdictLines(Study("200", ""), r, {});
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 matches only at the start, so this checks that the line begins with
    // the prefix.
    EXPECT_EQ(lines[1].rfind("Service radius 38.2 km (the usable range): protected against", 0), 0u) << lines[1];
}

}  // namespace
}  // namespace fsi
