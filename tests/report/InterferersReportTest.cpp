// The report of a study with further interferers: the verdict, the
// limiting interferer, the power-sum method and the table along the line;
// a study without them has none of these.

#include "ReportPdf.h"

#include "cli/OffscreenGui.h"
#include "report/ReportContent.h"
#include "report/ReportVerdict.h"
#include "report/StudyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fsi::test {
namespace {

TEST_F(StudyReportPdf, TheVerdictAndTheLineTableOfSeveralInterferers)
{
    // Expected is built from the same two settings as a study and supplies the parameters, ranges,
    // levels and table passed to the report below.
    const Expected expected({"Distance=70", "Service radius=20"});
    // Eight columns: the row's distance, six values and the dominant interferer; row 0 holds the
    // heading.
    MemoryTextGrid line(8, kFieldStrengthRows);
    const char* const heading[] = {"x (km)",  "Ew steady",          "Ew tropo",          "I steady",
                                   "I tropo", "Margin steady (dB)", "Margin tropo (dB)", "Dominant"};
    for (int col = 0; col < 8; ++col) line.SetCell(col, 0, heading[col]);
    for (int x = 1; x < kFieldStrengthRows; ++x) {
        line.SetCell(0, x, std::to_string(x));
        // Each value depends on column and row so that rows differ, e.g. column 2 of row 17 reads
        // "27.25".
        for (int col = 1; col < 7; ++col) line.SetCell(col, x, std::to_string(col * 10 + x % 10) + ".25");
        // Rows from 40 on end in the plain word INTERFERER, which the check on row last + 1 below
        // relies on.
        line.SetCell(7, x, x < 40 ? "INTERFERER 3" : "INTERFERER");
    }
    const VerdictExtras extras{"Protected to 20.0 km: no \u2014 margin \u22126.3 dB at 17 km, INTERFERER 3",
                               "INTERFERER 3", 3};
    const auto pdf = Path("several.pdf");
    {
        // The GUI lives only inside this block and is destroyed before the PDF is read back.
        OffscreenGui gui;
        WriteStudyReport({.params = expected.params,
                          .ranges = expected.ranges,
                          .levels = expected.levels,
                          .table = expected.table,
                          .dateTime = "16/12/2026 11:30",
                          .verdict = extras,
                          .alongTheLine = &line},
                         pdf);
    }
    const std::string first = FlatText(pdf, 1);
    // The verdict text must appear on page 1 exactly as given in extras.
    EXPECT_NE(first.find(extras.serviceVerdict), std::string::npos) << first;
    EXPECT_NE(first.find("limited by interference from INTERFERER 3"), std::string::npos);
    EXPECT_NE(first.find("added as powers (the power-sum method)"), std::string::npos);

    // The line table first, from page 2, up to the same row as the
    // field-strength table; its heading and its rows as given.
    const int last = ReportTableRows(70, expected.ranges, kFieldStrengthRows - 1);
    // Page 2 must open with the line table, ahead of the field-strength table.
    const std::string second = PageText(pdf, 2);
    EXPECT_NE(second.find("Along the line"), std::string::npos) << second.substr(0, 300);
    // Text of page 2 onward, so that a row set on a later page is still found.
    const std::string all = PagesText(pdf, 2);
    // The first row, a row below the change of dominant interferer, and the last row the report
    // should hold.
    for (const int x : {1, 17, last}) {
        std::vector<std::string> words;
        // Every word of all eight cells must stand together in one text line of the PDF.
        for (int col = 0; col < 8; ++col)
            for (const auto& w : Words(line.Cell(col, x))) words.push_back(w);
        EXPECT_TRUE(HasWordsInALine(all, words)) << "row " << x;
    }
    const auto lines = Lines(all);
    // A line starting with last + 1 and ending in INTERFERER would be a table row beyond the
    // limit.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                             [&](const std::string& l) {
                                 const auto w = Words(l);
                                 return !w.empty() && w.front() == std::to_string(last + 1) && w.back() == "INTERFERER";
                             }))
        << "row " << last + 1 << " is past the rows that matter";
}

// fsi-study's report of a study with a further interferer carries the
// verdict `--ranges` writes, the power-sum method and the rows `--line`
// writes; without one the report has none of them.
TEST_F(StudyReportPdf, FsiStudyReportsTheVerdictAndLineOfFurtherInterferers)
{
    // A single further interferer, interferer 2, with a name, position, power, antenna height and
    // protection ratio.
    const std::vector<std::string> study = {"--set", "Distance=70",
                                            "--set", "Service radius=20",
                                            "--set", "Interferer 2 name=HILL SITE",
                                            "--set", "Interferer 2 position=45",
                                            "--set", "Interferer 2 power=500",
                                            "--set", "Interferer 2 Hant=150",
                                            "--set", "Interferer 2 PR=10"};
    std::vector<std::string> args = study;
    // The same run writes the ranges CSV, the line CSV and the PDF, so all three come from one
    // study.
    for (const auto& [option, name] : {std::pair{"--ranges", "r.csv"}, {"--line", "l.csv"}, {"--report", "r.pdf"}}) {
        args.push_back(option);
        args.push_back(Path(name).string());
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunStudyCommand(args, out, err), 0) << err.str();

    const std::string ranges = ReadBytes(Path("r.csv"));
    const auto at = ranges.find("\nVerdict,");
    ASSERT_NE(at, std::string::npos) << ranges;
    // The marker "\nVerdict," is 9 characters long, so the value starts right after it.
    std::string verdict = ranges.substr(at + 9);
    verdict = verdict.substr(0, verdict.find('\n'));
    // A quoted CSV field loses its surrounding quotes before being looked for in the PDF.
    if (verdict.starts_with('"')) verdict = verdict.substr(1, verdict.size() - 2);
    const std::string first = FlatText(Path("r.pdf"), 1);
    EXPECT_NE(first.find(verdict), std::string::npos) << verdict << "\n" << first;
    EXPECT_NE(first.find("(the power-sum method)"), std::string::npos);

    const std::string all = PagesText(Path("r.pdf"), 2);
    EXPECT_NE(all.find("Along the line"), std::string::npos);
    const auto csvLines = Lines(ReadBytes(Path("l.csv")));
    for (const int x : {1, 17, 44}) {
        std::string row = csvLines.at(x);
        // Commas become spaces so that the CSV row splits into the same words the PDF shows.
        std::replace(row.begin(), row.end(), ',', ' ');
        EXPECT_TRUE(HasWordsInALine(all, Words(row))) << csvLines.at(x);
    }

    std::ostringstream out2, err2;
    // A study without further interferers, for the negative checks below.
    ASSERT_EQ(RunStudyCommand(
                  {"--set", "Distance=70", "--set", "Service radius=20", "--report", Path("classic.pdf").string()},
                  out2, err2),
              0)
        << err2.str();
    EXPECT_EQ(FlatText(Path("classic.pdf"), 1).find("power-sum"), std::string::npos);
    // The line table must be absent from every page, not just page 2.
    for (int page = 2; page <= PageCount(Path("classic.pdf")); ++page)
        EXPECT_EQ(PageText(Path("classic.pdf"), page).find("Along the line"), std::string::npos) << page;
}

}  // namespace
}  // namespace fsi::test
