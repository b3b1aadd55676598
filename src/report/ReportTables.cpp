#include "report/ReportTables.h"

#include "common/NumberText.h"
#include "report/ReportContent.h"
#include "report/ReportPage.h"
#include "report/StudyReport.h"
#include "study/FieldStrengthTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fsi {
namespace {

constexpr double kTextPoints = 8;
constexpr double kGridPoints = 7;      // the long tables: two blocks of rows side by side fit the page
constexpr double kSmallestPoints = 6;  // a long level table shrinks to this, then is cut

// Each column as wide as its widest text (heading or cell of rows 1..last)
// and a gap.
std::vector<double> ColumnWidths(const PageWriter& page, const TextGrid& grid, int firstCol, int lastRow,
                                 const QFont& text, const QFont& bold)
{
    std::vector<double> widths;
    const double gap = page.TextWidth(QStringLiteral("   "), text);
    for (int col = firstCol; col < grid.ColCount(); ++col) {
        double width = page.TextWidth(Q(grid.Cell(col, 0)), bold);
        for (int row = 1; row <= lastRow; ++row) width = std::max(width, page.TextWidth(Q(grid.Cell(col, row)), text));
        widths.push_back(width + gap);
    }
    return widths;
}

// Rows 1..lastRow of columns firstCol.. of a grid, its row 0 as the heading
// of every block, in two blocks side by side where the page is wide enough
// (the left block's rows first, then the right one's, as in a newspaper; the
// last page's rows shared evenly). Starts on a new page unless the current
// one has room for the caption, the heading and a few rows; leaves
// `trailingLines` free after the last row for a note.
void DrawRows(PageWriter& page, const std::string& caption, const TextGrid& grid, int firstCol, int lastRow,
              int trailingLines)
{
    const QFont captionFont = ReportFont(kTextPoints, true);
    const QFont bold = ReportFont(kGridPoints, true);
    const QFont text = ReportFont(kGridPoints);
    const double line = page.LineHeight(text);
    const std::vector<double> widths = ColumnWidths(page, grid, firstCol, lastRow, text, bold);
    const double blockGap = page.TextWidth(QStringLiteral("        "), text);
    double blockWidth = blockGap;
    for (const double w : widths) blockWidth += w;
    const int blocks = std::clamp(static_cast<int>((page.Width() + blockGap) / blockWidth), 1, 2);
    const auto drawRow = [&](double left, int row, bool heading) {
        double x = left;
        for (int col = firstCol; col < grid.ColCount(); ++col) {
            page.Text(x, page.Y(), Q(grid.Cell(col, row)), heading ? bold : text);
            x += widths[static_cast<std::size_t>(col - firstCol)];
        }
    };
    if (page.Y() > 0) {
        page.MoveDown(line * 2);
        if (page.Y() + line * 8 > page.Height()) page.NewPage();
    }
    for (int next = 1; next <= lastRow;) {
        if (next > 1) page.NewPage();
        page.Text(0, page.Y(), page.Fitted(Q(caption + (next > 1 ? " (continued)" : "")), captionFont, page.Width()),
                  captionFont);
        page.MoveDown(page.LineHeight(captionFont) * 1.5);
        for (int b = 0; b < blocks; ++b) drawRow(b * blockWidth, 0, true);
        page.MoveDown(line * 1.2);
        const int room = std::max(static_cast<int>((page.Height() - page.Y()) / line), 1);
        const int remaining = lastRow - next + 1;
        int perBlock = std::min(room, (remaining + blocks - 1) / blocks);
        // On the last page the note after the rows must fit too.
        if (remaining <= room * blocks && perBlock + trailingLines > room) perBlock = std::max(room - trailingLines, 1);
        for (int b = 0; b < blocks; ++b) {
            const double y = page.Y();
            for (int i = 0; i < perBlock && next + b * perBlock + i <= lastRow; ++i) {
                drawRow(b * blockWidth, next + b * perBlock + i, false);
                page.MoveDown(line);
            }
            page.MoveDown(y - page.Y());
        }
        page.MoveDown(perBlock * line);
        next += perBlock * blocks;
    }
}

// The level table, never split between pages: below what stands on the page
// when it fits there, else on a new page, its rows in blocks side by side,
// the text smaller as the blocks need, and past the smallest size the rows
// that fit with a line naming the rest.
void DrawLevels(PageWriter& page, const TextGrid& levels)
{
    const std::string caption = "Level conversions (on 75 ohms, add 1.76 dB to dBµV or multiply voltage by 1.22)";
    const QFont captionFont = ReportFont(kTextPoints, true);
    const int rows = levels.RowCount() - 1;
    const double textLine = page.LineHeight(ReportFont(kTextPoints));
    const double head = page.LineHeight(captionFont) * 1.5 + textLine * 1.2;
    if (page.Y() > 0) {
        page.MoveDown(textLine * 2);
        if (page.Y() + head + rows * textLine > page.Height()) page.NewPage();
    }
    const double y0 = page.Y();
    for (double points = kTextPoints;; points -= 0.5) {
        const QFont bold = ReportFont(points, true);
        const QFont text = ReportFont(points);
        const double line = page.LineHeight(text);
        const double top = y0 + page.LineHeight(captionFont) * 1.5 + line * 1.2;
        const int perBlock = std::max(static_cast<int>((page.Height() - top - 2 * line) / line), 1);
        const std::vector<double> widths = ColumnWidths(page, levels, 1, rows, text, bold);
        double blockWidth = 0;
        for (const double w : widths) blockWidth += w;
        blockWidth += page.TextWidth(QStringLiteral("    "), text);
        const int fitting = std::max(static_cast<int>(page.Width() / blockWidth), 1);
        const int blocks = (rows + perBlock - 1) / perBlock;
        if (blocks > fitting && points > kSmallestPoints) continue;

        page.Text(0, y0, page.Fitted(Q(caption), captionFont, page.Width()), captionFont);
        const int shown = std::min(rows, perBlock * fitting);
        for (int block = 0; block * perBlock < shown; ++block) {
            const double left = block * blockWidth;
            double x = left;
            for (int col = 1; col < levels.ColCount(); ++col) {
                page.Text(x, top - line * 1.2, Q(levels.Cell(col, 0)), bold);
                x += widths[static_cast<std::size_t>(col - 1)];
            }
            for (int i = 0; i < perBlock && block * perBlock + i < shown; ++i) {
                const int row = block * perBlock + i + 1;
                x = left;
                for (int col = 1; col < levels.ColCount(); ++col) {
                    page.Text(x, top + i * line, Q(levels.Cell(col, row)), text);
                    x += widths[static_cast<std::size_t>(col - 1)];
                }
            }
        }
        const int used = std::min(shown, perBlock);
        page.MoveDown(top - y0 + used * line);
        if (shown < rows) {
            page.MoveDown(line);
            page.Text(0, page.Y(),
                      Q("Rows 1 to " + FormatWhole(shown) + " of " + FormatWhole(rows) +
                        " shown; all rows: fsi-study --levels FILE."),
                      text);
            page.MoveDown(line);
        }
        return;
    }
}

}  // namespace

void DrawReportTables(PageWriter& page, const StudyReport& report)
{
    const int lastRow = kFieldStrengthRows - 1;
    double distanceKm = 0;
    try {
        distanceKm = ParseDecimal(report.params.entries.edtDistance);
    } catch (const std::exception&) {}
    const int rows = report.fullTables ? lastRow : ReportTableRows(distanceKm, report.ranges, lastRow);

    if (report.alongTheLine) {
        DrawRows(page, "Along the line: fields and interference (dBµV/m) at x km from the wanted station",
                 *report.alongTheLine, 0, std::min(rows, report.alongTheLine->RowCount() - 1), 0);
    }
    DrawLevels(page, report.levels);
    DrawRows(page, "Field strength (dBµV/m) at each distance (km) from the transmitter", report.table, 1, rows, 3);
    const QFont text = ReportFont(kTextPoints);
    const double line = page.LineHeight(text);
    page.MoveDown(line * 0.5);
    const std::string note = rows < lastRow
                                 ? "Rows 1 to " + FormatWhole(rows) + " km of " + FormatWhole(lastRow) +
                                       ": 10 km past the stations and the farthest range. All " + FormatWhole(lastRow) +
                                       " rows: fsi-study --report FILE --full-tables (or --table FILE for CSV)."
                                 : "All " + FormatWhole(lastRow) + " rows.";
    page.MoveDown(page.Paragraph(0, page.Y(), Q(note), text, page.Width(), 2));
}

}  // namespace fsi
