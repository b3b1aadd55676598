#include "ReportPdf.h"

#include "cli/OffscreenGui.h"
#include "cli/StudyCommand.h"
#include "common/NumberText.h"
#include "common/Version.h"
#include "graph/DrawingInterference.h"
#include "report/ReportContent.h"
#include "report/ReportMethod.h"
#include "report/ReportVerdict.h"
#include "report/StudyReport.h"
#include "settings/StudyInputKey.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <cstdio>
#include <sstream>

namespace fsi::test {
namespace {

// The words of a grid row's cells, as a line of the page shows them.
std::vector<std::string> RowWords(const TextGrid& grid, int row)
{
    std::string joined;
    for (int col = 1; col < grid.ColCount(); ++col) joined += grid.Cell(col, row) + " ";
    return Words(joined);
}

// Whether some line of `text` holds exactly these words.
bool HasLine(const std::string& text, const std::vector<std::string>& words)
{
    for (const auto& line : Lines(text))
        if (Words(line) == words) return true;
    return false;
}

// Whether some line of `text` is the heading, once or twice (two blocks of
// rows side by side).
bool HasHeading(const std::string& text, const std::vector<std::string>& heading)
{
    std::vector<std::string> twice = heading;
    twice.insert(twice.end(), heading.begin(), heading.end());
    return HasLine(text, heading) || HasLine(text, twice);
}

// The field-strength rows a page shows, in reading order: a line holds one
// row or two (the blocks side by side), the left block's rows read first.
std::vector<int> FieldRows(const std::string& text, const TextGrid& table)
{
    std::vector<int> left, right;
    for (const auto& line : Lines(text)) {
        const auto words = Words(line);
        std::size_t at = 0;
        for (int side = 0; side < 2 && at < words.size(); ++side) {
            const std::string& first = words[at];
            if (first.empty() || first.size() > 4 || !std::all_of(first.begin(), first.end(), ::isdigit)) break;
            const int row = std::stoi(first);
            if (row < 1 || row >= table.RowCount()) break;
            const auto cells = RowWords(table, row);
            if (words.size() - at < cells.size() || !std::equal(cells.begin(), cells.end(), words.begin() + at)) break;
            (side == 0 ? left : right).push_back(row);
            at += cells.size();
        }
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

TEST_F(StudyReportPdf, PageOneThenBothTablesWithTheGridTexts)
{
    struct Case {
        const char* name;
        std::vector<std::string> assignments;
        bool fullTables;
    } const cases[] = {
        {"first-start values, all rows", {"Project name=Coast link"}, true},
        {"long level table, other PR, service radius, the rows that matter",
         {"Project name=Hills", "Minimum FS=-60", "Frequency=450", "Protection Ratio=3", "Other PR=-12.5", "RX type=1",
          "Service radius=25", "Hant wanted=9"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pdf = Path("report.pdf");
        std::vector<std::string> args;
        for (const auto& a : c.assignments) {
            args.push_back("--set");
            args.push_back(a);
        }
        args.push_back("--report");
        args.push_back(pdf.string());
        if (c.fullTables) args.push_back("--full-tables");
        std::ostringstream out, err;
        ASSERT_EQ(RunStudyCommand(args, out, err), 0) << err.str();
        const Expected expected(c.assignments);

        const int pages = PageCount(pdf);
        ASSERT_GE(pages, 2);
        EXPECT_EQ(Tool("pdfinfo " + Quoted(pdf)).find("595 x 842 pts (A4)") != std::string::npos, true);

        // Page 1: project, method, verdict, inputs, derived values, ranges,
        // the picture.
        const std::string first = PageText(pdf, 1);
        const std::string flat = FlatText(pdf, 1);
        EXPECT_NE(flat.find("Method: Recommendation ITU-R P.1546-1 (2003), \u201cMethod for point-to-area predictions "
                            "for terrestrial services in the frequency range 30 MHz to 3 000 MHz\u201d."),
                  std::string::npos)
            << flat;
        for (const auto& paragraph : MethodParagraphs(MethodFactsOf(expected.params)))
            EXPECT_NE(flat.find(paragraph), std::string::npos) << paragraph;
        for (const auto& sentence : VerdictLines(expected.params, expected.ranges))
            EXPECT_NE(flat.find(sentence), std::string::npos) << sentence;
        EXPECT_EQ(Lines(first).front().find(expected.params.entries.edtProjectName) != std::string::npos, true);
        // The inputs under their group headings; no display switch.
        const auto startsLine = [&](const std::vector<std::string>& words) {
            // The right-hand column may share the line.
            for (const auto& l : Lines(first)) {
                const auto w = Words(l);
                if (w.size() >= words.size() && std::equal(words.begin(), words.end(), w.begin())) return true;
            }
            return false;
        };
        for (const auto& section : ReportInputSections(expected.params.entries)) {
            EXPECT_TRUE(startsLine(Words(section.title))) << section.title;
            for (const auto& line : section.lines) {
                std::vector<std::string> words = Words(line.caption + " " + line.value);
                if (!line.value.empty() && !line.unit.empty())
                    for (const auto& w : Words(line.unit)) words.push_back(w);
                EXPECT_TRUE(startsLine(words)) << line.caption;
            }
        }
        for (const char* hidden : {"Show wanted tropo", "Keep old graphic", "Result path", "PR mode", "Left scale",
                                   "Maximum FS", "Minimum FS", "Wanted Hant"})
            EXPECT_EQ(first.find(hidden), std::string::npos) << hidden;
        for (const auto& line : ReportDerivedLines(expected.params))
            EXPECT_NE(first.find(line.caption), std::string::npos) << line.caption;
        for (int i = 0; i < kRangeCount; ++i) {
            const std::string shown = std::string(kRangeNames[i]) + " " + expected.ranges[i].text + " km";
            bool found = false;
            for (const auto& l : Lines(first)) {
                const auto w = Words(l);
                const auto want = Words(shown);
                if (w.size() >= want.size() && std::equal(want.rbegin(), want.rend(), w.rbegin())) found = true;
            }
            EXPECT_TRUE(found) << shown;
        }
        // The picture is vectors: no raster image on the page (pdfimages
        // lists its two heading lines only).
        const std::string images = Tool("pdfimages -list -f 1 -l 1 " + Quoted(pdf));
        EXPECT_EQ(Lines(images).size(), 2u) << images;

        // The tables: every row once, in order, the headings on every page.
        std::string tables;
        std::vector<std::string> pageTexts;
        for (int page = 2; page <= pages; ++page) {
            pageTexts.push_back(PageText(pdf, page));
            tables += pageTexts.back();
        }
        const auto fieldHeading = Words("Distance Ew steady Ew tropo Ei steady Ei+PR s Ei tropo Ei+PR t");
        const auto levelHeading = Words("dBµV/m dBm dBµV U on 50 ohms");
        for (const auto& text : pageTexts)
            EXPECT_TRUE(HasHeading(text, fieldHeading) || HasLine(text, levelHeading)) << text.substr(0, 200);
        EXPECT_TRUE(HasHeading(pageTexts.back(), fieldHeading));

        EXPECT_TRUE(HasLine(tables, RowWords(expected.levels, 1)));
        EXPECT_TRUE(HasLine(tables, RowWords(expected.levels, expected.levels.RowCount() - 1)));
        // Every row or the rows that matter, once, in order, and a line
        // saying how to get them all.
        const int last =
            c.fullTables ? kFieldStrengthRows - 1 : ReportTableRows(200, expected.ranges, kFieldStrengthRows - 1);
        ASSERT_LT(last, c.fullTables ? kFieldStrengthRows : 1000);
        std::vector<int> rows;
        for (const auto& text : pageTexts) {
            const auto ofPage = FieldRows(text, expected.table);
            rows.insert(rows.end(), ofPage.begin(), ofPage.end());
        }
        std::vector<int> expectedRows(static_cast<std::size_t>(last));
        std::iota(expectedRows.begin(), expectedRows.end(), 1);
        EXPECT_EQ(rows, expectedRows);
        const auto lastPage = FieldRows(pageTexts.back(), expected.table);
        EXPECT_NE(std::find(lastPage.begin(), lastPage.end(), last), lastPage.end());
        if (!c.fullTables) {
            EXPECT_NE(FlatText(pdf, pages).find("All 1000 rows: fsi-study --report FILE --full-tables"),
                      std::string::npos);
        }
    }
}

// The report draws its own picture in vectors whatever size the window's
// picture has; the document says what it is and what made it.
TEST_F(StudyReportPdf, NoRasterPictureAndTheDocumentsMetadata)
{
    const auto pdf = Path("small.pdf");
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand({"--size", "640x480", "--set", "Project name=Coast (north)", "--report", pdf.string()},
                              out, err),
              0)
        << err.str();
    EXPECT_EQ(Lines(Tool("pdfimages -list " + Quoted(pdf))).size(), 2u);
    const std::string info = Tool("pdfinfo " + Quoted(pdf));
    for (const std::string& field :
         {std::string("Title:           Coast (north): interference study"),
          "Subject:         " + MethodSubject(ReportEdition::P1546_1), std::string("Author:          fsi"),
          "Creator:         fsi " + std::string(kVersion), std::string("Producer:        Qt")})
        EXPECT_NE(info.find(field), std::string::npos) << field << " in\n" << info;
}

struct WordBox {
    double x0, y0, x1, y1;
    std::string text;
};

// The words of a page with their boxes, as pdftotext -bbox gives them.
std::vector<WordBox> WordBoxes(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    const std::string xml = Tool("pdftotext -bbox -enc UTF-8 -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
    std::vector<WordBox> words;
    for (std::size_t at = xml.find("<word "); at != std::string::npos; at = xml.find("<word ", at + 1)) {
        const auto number = [&](const char* name) {
            const auto start = xml.find(std::string(name) + "=\"", at) + std::string(name).size() + 2;
            return std::stod(xml.substr(start, xml.find('"', start) - start));
        };
        const auto open = xml.find('>', at) + 1;
        words.push_back({number("xMin"), number("yMin"), number("xMax"), number("yMax"),
                         xml.substr(open, xml.find("</word>", open) - open)});
    }
    return words;
}

// The pixels of a colour, as pdftoppm draws page 1 at 150 dpi, between two
// heights of the page (points from the top).
int PixelsBetween(const QImage& page, Rgb color, double topPoints, double bottomPoints)
{
    int count = 0;
    for (int y = static_cast<int>(topPoints * 150 / 72); y < std::min<int>(bottomPoints * 150 / 72, page.height()); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) == QColor(color.r, color.g, color.b)) ++count;
    return count;
}

// 70 km studies: page 1 shows the curves down to E min with their legend
// (the window's picture stops at "minimum FS", 30 dBµV/m), the sea when
// there is one, and the whole report takes at most 4 pages.
TEST_F(StudyReportPdf, SeventyKilometresOnFourPagesWithTheCurvesDownToEmin)
{
    struct Case {
        const char* name;
        std::vector<std::string> sets;
        std::vector<std::string> legend;
        double eMin;
    } const cases[] = {
        {"first-start values", {}, {"Wanted, 50 % of the time", "E min (12 dB SINAD), -2 dBµV/m", "Usable range"}, -2},
        {"sea stretch, 10 % of the time",
         {"Sea from=20", "Sea to=45", "Tropo time=10"},
         {"Wanted, 10 % of the time", "Cold sea, 20 to 45 km", "Interferer + PR, 10 % of the time"},
         -2},
        {"service radius, low E min", {"Service radius=40", "E minimum=-6"}, {"E min (12 dB SINAD), -6 dBµV/m"}, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pdf = Path("seventy.pdf");
        std::vector<std::string> args = {"--set", "Distance=70", "--report", pdf.string()};
        for (const auto& set : c.sets) args.insert(args.begin(), {"--set", set});
        std::ostringstream out, err;
        ASSERT_EQ(RunStudyCommand(args, out, err), 0) << err.str();
        EXPECT_LE(PageCount(pdf), 4);
        const std::string flat = FlatText(pdf, 1);
        for (const auto& entry : c.legend) EXPECT_NE(flat.find(entry), std::string::npos) << entry;

        // The level scale at the picture's left edge (the numbers in the
        // lower half of the page) reaches below E min; its "30" marks the
        // window's lowest level, and the curves and E min go on below it,
        // in the plot above the scale's lowest number (the legend is lower).
        double y30 = -1, lowest = 1e9, yLowest = -1;
        for (const WordBox& w : WordBoxes(pdf, 1)) {
            if (w.x0 > 60 || w.y0 < 421 || w.text.find_first_not_of("-0123456789") != std::string::npos) continue;
            const double level = std::stod(w.text);
            if (level == 30) y30 = (w.y0 + w.y1) / 2;
            if (level < lowest) lowest = level, yLowest = (w.y0 + w.y1) / 2;
        }
        ASSERT_GT(y30, 421) << "no level scale on the picture";
        EXPECT_LE(lowest, c.eMin);
        const auto png = Path("page");
        Tool("pdftoppm -r 150 -f 1 -l 1 -singlefile -png " + Quoted(pdf) + " " + Quoted(png));
        const QImage page(QString::fromStdString(png.string() + ".png"));
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(PixelsBetween(page, kLimeGreen, y30 + 5, yLowest), 100) << "wanted and interferer steady";
        EXPECT_GT(PixelsBetween(page, kRed, y30 + 5, yLowest), 100) << "the tropo fields";
        EXPECT_GT(PixelsBetween(page, kFuchsia, y30 + 5, yLowest), 100) << "E comfort and E min";
    }
}

// No word of page 1 passes the right margin or overlaps another.
void ExpectNoTextOverlaps(const std::filesystem::path& pdf)
{
    const auto words = WordBoxes(pdf, 1);
    ASSERT_GT(words.size(), 50u);
    constexpr double kTolerance = 0.3;  // points
    for (std::size_t i = 0; i < words.size(); ++i) {
        const WordBox& a = words[i];
        EXPECT_LE(a.x1, 595 - 42.5 + kTolerance) << a.text << " passes the right margin";
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const WordBox& b = words[j];
            const bool apart = a.x1 <= b.x0 + kTolerance || b.x1 <= a.x0 + kTolerance || a.y1 <= b.y0 + kTolerance ||
                               b.y1 <= a.y0 + kTolerance;
            EXPECT_TRUE(apart) << "'" << a.text << "' overlaps '" << b.text << "'";
        }
    }
}

// Long texts wherever the user types them: nothing runs into another text,
// past the page's margin or over the footer.
TEST_F(StudyReportPdf, LongNamesAreCutSoNoTextOverlapsAnother)
{
    std::string longName;
    while (longName.size() < 10000) longName += "Northern coastal relay ";
    const auto pdf = Path("long.pdf");
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand({"--set", "Project name=" + longName, "--set", "Wanted name=" + longName, "--set",
                               "Result path=" + longName, "--set", "Label=" + longName, "--set", "Distance=1",
                               "--report", pdf.string()},
                              out, err),
              0)
        << err.str();
    ExpectNoTextOverlaps(pdf);
    const std::string first = PageText(pdf, 1);
    EXPECT_NE(Lines(first).front().find("…"), std::string::npos) << Lines(first).front().substr(0, 300);
    EXPECT_NE(first.find("page 1"), std::string::npos);
    // At 1 km there is no interferer to limit anything: "—" stands alone.
    const auto lines = Lines(first);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        const auto w = Words(l);
        return w.size() >= 3 && w[w.size() - 1] == "—" && w[w.size() - 2] == "(tropo)";
    })) << first;
    EXPECT_EQ(first.find("— km"), std::string::npos);

    // The verdict names the interferer: its lines wrap and end with "…".
    const auto named = Path("named.pdf");
    ASSERT_EQ(
        RunStudyCommand({"--set", "Interferer name=" + longName, "--set", "Distance=70", "--report", named.string()},
                        out, err),
        0)
        << err.str();
    ExpectNoTextOverlaps(named);
    EXPECT_NE(FlatText(named, 1).find("Usable range: 16.0 km, limited by interference from Northern coastal relay"),
              std::string::npos);
}

// Characters Liberation Sans lacks come from a face that has them: the page
// holds them as text, not as empty boxes, which text extraction loses.
TEST_F(StudyReportPdf, CharactersTheFaceLacksComeFromAnotherFace)
{
    const std::string name = "Ωмир 北京 🙂 ✓ ĉ हिन्दी ไทย";
    const auto pdf = Path("scripts.pdf");
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand({"--set", "Project name=" + name, "--report", pdf.string()}, out, err), 0) << err.str();
    const std::string first = PageText(pdf, 1);
    for (const char* part : {"Ωмир", "北京", "✓", "ĉ", "ไทย"})
        EXPECT_NE(first.find(part), std::string::npos) << part << " missing from: " << first.substr(0, 300);
    // Text extraction does not give back the emoji and the Devanagari
    // conjuncts; the faces embedded for them show that they were drawn.
    const std::string fonts = Tool("pdffonts " + Quoted(pdf));
    for (const char* face : {"LiberationSans", "CJK", "Symbola", "Devanagari", "Thai"})
        EXPECT_NE(fonts.find(face), std::string::npos) << face << " not embedded:\n" << fonts;
}

TEST_F(StudyReportPdf, AFailedStudyWritesNoReport)
{
    const auto pdf = Path("report.pdf");
    for (const char* set : {"Frequency=abc", "Hant interferer=1300", "Distance=x"}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunStudyCommand({"--set", set, "--report", pdf.string()}, out, err), 1) << set;
        EXPECT_NE(err.str(), "") << set;
        EXPECT_FALSE(std::filesystem::exists(pdf)) << set;
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunStudyCommand({"--report", "-"}, out, err), 1);
    EXPECT_EQ(err.str(), "--report needs a file name.\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunStudyCommand({"--full-tables", "--table", Path("t.csv").string()}, out2, err2), 1);
    EXPECT_EQ(err2.str(), "--full-tables is only used with --report.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("t.csv")));
}

// What a study with several interferers hands the report: its verdict texts
// and its along-the-line table, shown when given.
}  // namespace
}  // namespace fsi::test
