/*
 * Renders a study report as a PDF in memory and writes it to a file. RenderStudyReport sets up an
 * A4 QPdfWriter at 300 dots per inch over a QBuffer, so every page coordinate is in dots and
 * kPoint converts points to dots; a PageWriter over the writer and painter keeps the current
 * height on the page. DrawPageOne fills page 1 from top to bottom: title, date, method, the
 * verdict box, the inputs beside the derived values and ranges, then the picture in whatever
 * height is left. A new page then takes the tables, and document info is added to the finished
 * bytes.
 */
#include "report/StudyReport.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Version.h"
#include "report/PainterCanvas.h"
#include "report/PdfInfo.h"
#include "graph/save/ResultFileNames.h"
#include "report/ReportContent.h"
#include "report/ReportMethod.h"
#include "report/ReportPage.h"
#include "report/ReportPicture.h"
#include "report/ReportTables.h"
#include "study/FieldStrengthTable.h"
#include "study/StudyParameters.h"
#include "study/TextGrid.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace fsi {
namespace {

constexpr int kResolution = 300;  // dots per inch of the page's coordinates
// 300 / 72, about 4.17 dots per point: a 4-point pad is about 16.7 dots.
constexpr double kPoint = kResolution / 72.0;
constexpr double kMarginMm = 15;
constexpr double kTextPoints = 8;
constexpr double kTitlePoints = 14;
constexpr Rgb kVerdictShade{242, 242, 242};

// Caption, value and unit, in three columns from `x` up to `right`; a value
// too long for its room is cut with "…". Returns the height used.
double DrawLines(PageWriter& page, double x, double right, double y, const std::string& heading,
                 const std::vector<ReportLine>& lines, double captionWidth)
{
    const QFont bold = ReportFont(kTextPoints, true);
    const QFont text = ReportFont(kTextPoints);
    const double line = page.LineHeight(text);
    const double gap = page.TextWidth(QStringLiteral("  "), text);
    // The heading is cut to the column's width, right - x.
    page.Text(x, y, page.Fitted(Q(heading), bold, right - x), bold);
    double at = y + line * 1.2;
    for (const ReportLine& l : lines) {
        // The caption is cut a gap short of captionWidth so it never runs into the value column.
        page.Text(x, at, page.Fitted(Q(l.caption), text, captionWidth - gap), text);
        // An empty entry has no unit either: it stands for its default. The
        // unit is placed apart, a clear word gap after the value, so that
        // text extraction keeps "9 m" from reading "9m".
        const bool unit = !l.value.empty() && !l.unit.empty();
        const double unitWidth = unit ? gap + page.TextWidth(Q(l.unit), text) : 0;
        // The value gets what is left of the column after the caption, the unit and a gap, so a
        // long value is cut and its unit still fits.
        const QString value = page.Fitted(Q(l.value), text, right - x - captionWidth - unitWidth - gap);
        page.Text(x + captionWidth, at, value, text);
        // The unit is placed after the value's width as drawn, which is the width after any cut.
        if (unit) page.Text(x + captionWidth + page.TextWidth(value, text) + gap, at, Q(l.unit), text);
        at += line;
    }
    // The height includes the heading's 1.2 lines, so stacked sections can add these heights to
    // find where the next one starts.
    return at - y;
}

void DrawMethod(PageWriter& page, const MethodFacts& facts)
{
    const QFont bold = ReportFont(kTextPoints, true);
    const QFont text = ReportFont(kTextPoints);
    const std::string name = "Method: " + std::string(EditionName(facts.edition)) + ", \u201c" +
                             std::string(EditionTitle(facts.edition)) + "\u201d.";
    page.MoveDown(page.Paragraph(0, page.Y(), Q(name), bold, page.Width(), 2));
    for (const std::string& paragraph : MethodParagraphs(facts))
        page.MoveDown(page.Paragraph(0, page.Y(), Q(paragraph), text, page.Width(), 4));
}

// The verdict in a shaded box across the page.
void DrawVerdict(PageWriter& page, const std::vector<std::string>& lines)
{
    const QFont bold = ReportFont(kTextPoints, true);
    const QFont text = ReportFont(kTextPoints);
    const double pad = 4 * kPoint;
    const double inner = page.Width() - 2 * pad;
    // The box's height is worked out from the wrapped lines before anything is drawn, so the
    // shaded rectangle can go down first with the text on top of it.
    double height = page.LineHeight(bold) * 1.2;
    std::vector<std::vector<QString>> wrapped;
    for (const std::string& line : lines) {
        wrapped.push_back(page.Wrapped(Q(line), text, inner, 3));
        height += page.LineHeight(text) * static_cast<double>(wrapped.back().size());
    }
    const double top = page.Y();
    QPainter& painter = page.Painter();
    painter.setPen(QPen(QColor(96, 96, 96), kPoint * 0.75));
    painter.setBrush(QColor(kVerdictShade.r, kVerdictShade.g, kVerdictShade.b));
    painter.drawRect(QRectF(0, top, page.Width(), height + 2 * pad));
    // The brush is reset so that later drawing on the page is not filled with the shade.
    painter.setBrush(Qt::NoBrush);
    page.Text(pad, top + pad, QStringLiteral("Verdict"), bold);
    double at = top + pad + page.LineHeight(bold) * 1.2;
    for (const auto& paragraph : wrapped)
        for (const QString& l : paragraph) {
            page.Text(pad, at, l, text);
            at += page.LineHeight(text);
        }
    page.MoveDown(height + 2 * pad);
}

void DrawPicture(PageWriter& page, const StudyReport& report, double height)
{
    QPainter& painter = page.Painter();
    // The canvas draws from (0, 0) over its own width and height; translating to the current
    // height puts the picture below the text, and the clip keeps it within the given height.
    // restore undoes both for the drawing that follows.
    painter.save();
    painter.translate(0, page.Y());
    painter.setClipRect(QRectF(0, 0, page.Width(), height));
    {
        // The canvas lives in this inner block, so it is gone before the painter's state is
        // restored.
        PainterCanvas canvas(painter, static_cast<int>(page.Width()), static_cast<int>(height));
        ReportPictureData data = ReportPictureOf(report.params, report.ranges, report.table);
        // The aggregate curve is added only when the study has an along-the-line table.
        if (report.alongTheLine) AddAggregateCurve(data, *report.alongTheLine, report.params.TropoTimePercent);
        DrawReportPicture(canvas, data, kPoint);
    }
    painter.restore();
    page.MoveDown(height);
}

void DrawPageOne(PageWriter& page, const StudyReport& report)
{
    const StudyParameters& p = report.params;
    const QFont title = ReportFont(kTitlePoints, true);
    const QFont text = ReportFont(kTextPoints);
    page.Text(0, 0, page.Fitted(Q(p.entries.edtProjectName), title, page.Width()), title);
    page.MoveDown(page.LineHeight(title));
    page.Text(0, page.Y(), Q(report.dateTime), text);
    page.MoveDown(page.LineHeight(text) * 1.6);

    MethodFacts facts = MethodFactsOf(p);
    // The method text counts at least as many interferers as the verdict was given.
    facts.interfererCount = std::max(facts.interfererCount, report.verdict.interfererCount);
    DrawMethod(page, facts);
    page.MoveDown(page.LineHeight(text) * 0.6);
    DrawVerdict(page, VerdictLines(p, report.ranges, report.verdict));
    page.MoveDown(page.LineHeight(text) * 0.8);

    // The inputs fill the left 55 % less an 8-point gap; the derived values, with the ranges 6
    // points below them, share the right column.
    const double half = page.Width() * 0.55;
    const double top = page.Y();
    double inputs = 0;
    for (const ReportSection& section : ReportInputSections(p.entries))
        inputs += DrawLines(page, 0, half - 8 * kPoint, top + inputs, section.title, section.lines, 112 * kPoint) +
                  3 * kPoint;
    const double derived =
        DrawLines(page, half, page.Width(), top, "Derived values", ReportDerivedLines(p), 110 * kPoint);
    const double ranges = DrawLines(page, half, page.Width(), top + derived + 6 * kPoint, "Ranges",
                                    ReportRangeLines(report.ranges), 110 * kPoint);
    // The picture starts 4 points below the taller of the two columns.
    page.MoveDown(std::max(inputs, derived + 6 * kPoint + ranges) + 4 * kPoint);
    // The picture takes all the height left on page 1.
    DrawPicture(page, report, page.Height() - page.Y());
}

}  // namespace

QByteArray RenderStudyReport(const StudyReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const MethodFacts facts = MethodFactsOf(report.params);
    {
        // The writer and painter live in this block, so the PDF is finished in the buffer before
        // its bytes go to WithDocumentInfo.
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        QPainter painter(&writer);
        // A painter that cannot start on the writer throws, and so does a failed end below, rather
        // than returning an incomplete document.
        if (!painter.isActive()) throw Error("Unable to make the report's PDF document");
        PageWriter page(writer, painter,
                        Q(report.params.entries.edtProjectName) + QStringLiteral("  —  ") + Q(report.dateTime));
        DrawPageOne(page, report);
        page.NewPage();
        DrawReportTables(page, report);
        if (!painter.end()) throw Error("Unable to make the report's PDF document");
    }
    // Title, subject, author and creator are set on the finished bytes; the creator is "fsi"
    // followed by kVersion.
    return WithDocumentInfo(bytes,
                            {.title = Q(report.params.entries.edtProjectName) + QStringLiteral(": interference study"),
                             .subject = Q(MethodSubject(facts.edition)),
                             .author = QStringLiteral("fsi"),
                             .creator = QStringLiteral("fsi ") +
                                        QString::fromLatin1(kVersion.data(), static_cast<qsizetype>(kVersion.size()))});
}

void WriteStudyReport(const StudyReport& report, const std::filesystem::path& file)
{
    const QByteArray bytes = RenderStudyReport(report);
    // The PDF is rendered completely in memory before WriteFileAtomically is called, so a failed
    // rendering throws before the file is touched.
    WriteFileAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The name joins the folder, the report prefix, the stamp and the project name, with ".pdf" at the
// end.
std::string ReportFileName(std::string_view folder, std::string_view stamp, std::string_view projectName)
{
    return StampedFileName(folder, kReportFilePrefix, stamp, projectName, ".pdf");
}

}  // namespace fsi
