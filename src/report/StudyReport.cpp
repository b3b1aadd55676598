#include "report/StudyReport.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/ErrorText.h"
#include "graph/QtRasterCanvas.h"
#include "graph/save/ResultFileNames.h"
#include "report/ReportContent.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <utility>
#include <vector>

namespace fsi {
namespace {

constexpr int kResolution = 300;  // dots per inch of the page's coordinates
constexpr double kMarginMm = 15;
constexpr double kTextPoints = 8;
constexpr double kTitlePoints = 14;

// A user's text on one line: control characters shown, as in messages.
QString Q(const std::string& text) { return QString::fromStdString(VisibleText(text)); }

QFont Font(double points, bool bold = false)
{
    // Characters the face lacks come from the first installed face that has
    // them, by the system's font fallback: DejaVu, Noto (CJK and the other
    // scripts), Symbola for symbols and emoji, all Debian packages the
    // program depends on (tools/install-deps).
    QFont font(QString::fromLatin1(kSansSerifFace));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws lines of text down the page, starting new pages as needed.
class PageWriter {
public:
    // `footer` is written at the foot of every page, followed by the page
    // number; the lines above it are the page's content area.
    PageWriter(QPdfWriter& writer, QPainter& painter, QString footer)
        : writer_(writer),
          painter_(painter),
          footer_(std::move(footer)),
          width_(painter.viewport().width()),
          fullHeight_(painter.viewport().height()),
          height_(fullHeight_ - 2 * LineHeight(FooterFont()))
    {
        Footer();
    }

    double Width() const { return width_; }
    double Height() const { return height_; }
    double Y() const { return y_; }
    void MoveDown(double dy) { y_ += dy; }

    void NewPage()
    {
        writer_.newPage();
        y_ = 0;
        ++page_;
        Footer();
    }

    double LineHeight(const QFont& font) const { return QFontMetricsF(font, &writer_).lineSpacing(); }
    double TextWidth(const QString& text, const QFont& font) const
    {
        return QFontMetricsF(font, &writer_).horizontalAdvance(text);
    }

    // `text` cut with "…" where it would pass `width`.
    QString Fitted(const QString& text, const QFont& font, double width) const
    {
        return QFontMetricsF(font, &writer_).elidedText(text, Qt::ElideRight, std::max(width, 0.0));
    }

    void Text(double x, double y, const QString& text, const QFont& font)
    {
        painter_.setFont(font);
        painter_.drawText(QPointF(x, y + QFontMetricsF(font, &writer_).ascent()), text);
    }

private:
    static QFont FooterFont() { return Font(kTextPoints - 1); }
    void Footer()
    {
        const QString number = QStringLiteral("page %1").arg(page_);
        const double y = fullHeight_ - LineHeight(FooterFont());
        const double room = width_ - TextWidth(number, FooterFont()) - TextWidth(QStringLiteral("    "), FooterFont());
        Text(0, y, Fitted(footer_, FooterFont(), room), FooterFont());
        Text(width_ - TextWidth(number, FooterFont()), y, number, FooterFont());
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    QString footer_;
    double width_;
    double fullHeight_;
    double height_;
    double y_ = 0;
    int page_ = 1;
};

// Caption, value and unit, in three columns from `x` up to `right`; a value
// too long for its room is cut with "…". Returns the height used.
double DrawLines(PageWriter& page, double x, double right, double y, const std::string& heading,
                 const std::vector<ReportLine>& lines, double captionWidth)
{
    const QFont bold = Font(kTextPoints, true);
    const QFont text = Font(kTextPoints);
    const double line = page.LineHeight(text);
    const double gap = page.TextWidth(QStringLiteral("  "), text);
    page.Text(x, y, page.Fitted(Q(heading), bold, right - x), bold);
    double at = y + line * 1.2;
    for (const ReportLine& l : lines) {
        page.Text(x, at, page.Fitted(Q(l.caption), text, captionWidth - gap), text);
        // An empty entry has no unit either: it stands for its default. The
        // unit is placed apart, a clear word gap after the value, so that
        // text extraction keeps "9 m" from reading "9m".
        const bool unit = !l.value.empty() && !l.unit.empty();
        const double unitWidth = unit ? gap + page.TextWidth(Q(l.unit), text) : 0;
        const QString value = page.Fitted(Q(l.value), text, right - x - captionWidth - unitWidth - gap);
        page.Text(x + captionWidth, at, value, text);
        if (unit) page.Text(x + captionWidth + page.TextWidth(value, text) + gap, at, Q(l.unit), text);
        at += line;
    }
    return at - y;
}

// Rows 1..RowCount()-1 of columns firstCol..ColCount()-1 of a grid, its row
// 0 as the heading of every page. Starts on a new page unless the current
// one has room for the caption, the heading and a few rows.
void DrawGrid(PageWriter& page, const std::string& caption, const TextGrid& grid, int firstCol,
              const std::vector<double>& columnWidths)
{
    const QFont bold = Font(kTextPoints, true);
    const QFont text = Font(kTextPoints);
    const double line = page.LineHeight(text);
    const auto heading = [&](bool first) {
        page.Text(0, page.Y(), Q(caption + (first ? "" : " (continued)")), bold);
        page.MoveDown(line * 1.5);
        double x = 0;
        for (int col = firstCol; col < grid.ColCount(); ++col) {
            page.Text(x, page.Y(), Q(grid.Cell(col, 0)), bold);
            x += columnWidths[static_cast<std::size_t>(col - firstCol)];
        }
        page.MoveDown(line * 1.2);
    };
    if (page.Y() > 0) {
        page.MoveDown(line * 2);
        if (page.Y() + line * 8 > page.Height()) page.NewPage();
    }
    heading(true);
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (page.Y() + line > page.Height()) {
            page.NewPage();
            heading(false);
        }
        double x = 0;
        for (int col = firstCol; col < grid.ColCount(); ++col) {
            page.Text(x, page.Y(), Q(grid.Cell(col, row)), text);
            x += columnWidths[static_cast<std::size_t>(col - firstCol)];
        }
        page.MoveDown(line);
    }
}

}  // namespace

QByteArray RenderStudyReport(const StudyReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(Q(report.params.entries.edtProjectName));
        writer.setCreator(QStringLiteral("fsi"));
        QPainter painter(&writer);
        if (!painter.isActive()) throw Error("Unable to make the report's PDF document");
        PageWriter page(writer, painter,
                        Q(report.params.entries.edtProjectName) + QStringLiteral("  —  ") + Q(report.dateTime));
        const double point = kResolution / 72.0;

        // Page 1: the study at a glance.
        page.Text(0, 0, page.Fitted(Q(report.params.entries.edtProjectName), Font(kTitlePoints, true), page.Width()),
                  Font(kTitlePoints, true));
        page.MoveDown(page.LineHeight(Font(kTitlePoints, true)));
        page.Text(0, page.Y(), Q(report.dateTime), Font(kTextPoints));
        page.MoveDown(page.LineHeight(Font(kTextPoints)) * 2);

        const double half = page.Width() * 0.58;
        const double top = page.Y();
        const double inputs =
            DrawLines(page, 0, half, top, "Inputs", ReportInputLines(report.params.entries), 122 * point);
        const double derived =
            DrawLines(page, half, page.Width(), top, "Derived values", ReportDerivedLines(report.params), 110 * point);
        const double ranges = DrawLines(page, half, page.Width(), top + derived + 8 * point, "Ranges",
                                        ReportRangeLines(report.ranges), 110 * point);
        page.MoveDown(std::max(inputs, derived + 8 * point + ranges) + 8 * point);

        if (!report.picture.isNull()) {
            double width = page.Width();
            double height = width * report.picture.height() / report.picture.width();
            // A picture much taller than the window's still stays on page 1.
            const double room = page.Height() - page.Y();
            if (height > room) {
                width = width * room / height;
                height = room;
            }
            painter.drawImage(QRectF(0, page.Y(), width, height), report.picture);
        }

        // Then the tables, from a new page.
        page.NewPage();
        DrawGrid(page, "Level conversions (on 75 ohms, add 1.76 dB to dBµV or multiply voltage by 1.22)", report.levels,
                 1, {70 * point, 70 * point, 70 * point, 90 * point});
        DrawGrid(page, "Field strength (dBµV/m) at each distance (km) from the transmitter", report.table, 1,
                 std::vector<double>(kFieldStrengthCols - 1, 65 * point));
        if (!painter.end()) throw Error("Unable to make the report's PDF document");
    }
    return bytes;
}

void WriteStudyReport(const StudyReport& report, const std::filesystem::path& file)
{
    const QByteArray bytes = RenderStudyReport(report);
    WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string ReportFileName(std::string_view folder, std::string_view stamp, std::string_view projectName)
{
    return StampedFileName(folder, kReportFilePrefix, stamp, projectName, ".pdf");
}

}  // namespace fsi
