#include "SilentMessages.h"
#include "TempFolder.h"

#include "cli/StudyCommand.h"
#include "common/NumberText.h"
#include "report/ReportContent.h"
#include "settings/StudyInputKey.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyTables.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace fsi::test {
namespace {

// The output of a poppler tool; the test fails when the tool does not run.
std::string Tool(const std::string& command)
{
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command << " (poppler-utils: tools/install-deps)";
    return text;
}

std::string Quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

int PageCount(const std::filesystem::path& pdf)
{
    const std::string info = Tool("pdfinfo " + Quoted(pdf));
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
}

std::string PageText(const std::filesystem::path& pdf, int page)
{
    const std::string p = std::to_string(page);
    return Tool("pdftotext -layout -enc UTF-8 -f " + p + " -l " + p + " " + Quoted(pdf) + " -");
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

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

// The study of the same inputs, computed here to compare with.
struct Expected {
    StudyParameters params;
    MemoryTextGrid levels{kLevelCols, kLevelInitialRows};
    MemoryTextGrid table{kFieldStrengthCols, kFieldStrengthRows};
    StudyRanges ranges;

    explicit Expected(const std::vector<std::string>& assignments)
    {
        FormState form;
        for (const auto& a : assignments) ApplyStudyAssignment(form, a);
        params.entries = form.study;
        SilentMessages messages;
        MemoryLabel label;
        InitLevelGrid(levels);
        InitFieldStrengthGrid(table);
        ComputeStudyTables(params, messages, label, levels, table);
        ranges = ComputeRanges(params);
    }
};

class StudyReportPdf : public TempFolder {};

TEST_F(StudyReportPdf, PageOneThenBothTablesWithTheGridTexts)
{
    struct Case {
        const char* name;
        std::vector<std::string> assignments;
    } const cases[] = {
        {"first-start values", {"Project name=Coast link"}},
        {"long level table, other PR, service radius",
         {"Project name=Hills", "Minimum FS=-60", "Frequency=450", "Protection Ratio=3", "Other PR=-12.5", "RX type=1",
          "Service radius=25", "Hant wanted=9"}},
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
        std::ostringstream out, err;
        ASSERT_EQ(RunStudyCommand(args, out, err), 0) << err.str();
        const Expected expected(c.assignments);

        const int pages = PageCount(pdf);
        ASSERT_GE(pages, 2);
        EXPECT_EQ(Tool("pdfinfo " + Quoted(pdf)).find("595 x 842 pts (A4)") != std::string::npos, true);

        // Page 1: project, inputs, derived values, ranges, the picture.
        const std::string first = PageText(pdf, 1);
        EXPECT_EQ(Lines(first).front().find(expected.params.entries.edtProjectName) != std::string::npos, true);
        for (const auto& line : ReportInputLines(expected.params.entries)) {
            std::vector<std::string> words = Words(line.caption + " " + line.value);
            if (!line.value.empty() && !line.unit.empty()) words.push_back(line.unit);
            const std::string text = first;
            bool found = false;
            // The right-hand column may share the line.
            for (const auto& l : Lines(text)) {
                const auto w = Words(l);
                if (w.size() >= words.size() && std::equal(words.begin(), words.end(), w.begin())) found = true;
            }
            EXPECT_TRUE(found) << line.caption;
        }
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
        const std::string images = Tool("pdfimages -list -f 1 -l 1 " + Quoted(pdf));
        EXPECT_NE(images.find(" 1253   912 "), std::string::npos) << images;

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
            EXPECT_TRUE(HasLine(text, fieldHeading) || HasLine(text, levelHeading)) << text.substr(0, 200);
        EXPECT_TRUE(HasLine(pageTexts.back(), fieldHeading));

        EXPECT_TRUE(HasLine(tables, RowWords(expected.levels, 1)));
        EXPECT_TRUE(HasLine(tables, RowWords(expected.levels, expected.levels.RowCount() - 1)));
        int next = 1;  // the field-strength row expected next
        for (const auto& line : Lines(tables)) {
            if (next < kFieldStrengthRows && Words(line) == RowWords(expected.table, next)) ++next;
        }
        EXPECT_EQ(next, kFieldStrengthRows) << "row " << next << " missing or out of order";
        EXPECT_TRUE(HasLine(pageTexts.back(), RowWords(expected.table, 1000)));
    }
}

TEST_F(StudyReportPdf, ThePictureOfTheGivenSize)
{
    const auto pdf = Path("small.pdf");
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand({"--size", "640x480", "--report", pdf.string()}, out, err), 0) << err.str();
    const std::string images = Tool("pdfimages -list -f 1 -l 1 " + Quoted(pdf));
    EXPECT_NE(images.find("   640   480 "), std::string::npos) << images;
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
}

}  // namespace
}  // namespace fsi::test
