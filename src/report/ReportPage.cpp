/*
 * Implements PageWriter, which writes text onto QPdfWriter pages through a QPainter, in the
 * painter's viewport units. Every font is measured against the writer itself, so widths and line
 * heights match the PDF. The constructor takes the viewport as the page, keeps two footer line
 * heights off the content height and draws page 1's footer; NewPage draws each later one. y_ moves
 * only through MoveDown and returns to 0 on NewPage.
 */
#include "report/ReportPage.h"

#include "common/ErrorText.h"
#include "graph/QtRasterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace fsi {

QString Q(const std::string& text) { return QString::fromStdString(VisibleText(text)); }

QFont ReportFont(double points, bool bold)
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

QFont PageWriter::FooterFont() { return ReportFont(7); }

// height_ is derived from fullHeight_ in this list, which relies on fullHeight_ being declared
// before height_. LineHeight already works here because writer_ is bound first.
PageWriter::PageWriter(QPdfWriter& writer, QPainter& painter, QString footer)
    : writer_(writer),
      painter_(painter),
      footer_(std::move(footer)),
      width_(painter.viewport().width()),
      fullHeight_(painter.viewport().height()),
      height_(fullHeight_ - 2 * LineHeight(FooterFont()))
{
    Footer();
}

void PageWriter::NewPage()
{
    writer_.newPage();
    y_ = 0;
    // The number is raised before Footer, so the new page shows its own number.
    ++page_;
    Footer();
}

double PageWriter::LineHeight(const QFont& font) const { return QFontMetricsF(font, &writer_).lineSpacing(); }

double PageWriter::TextWidth(const QString& text, const QFont& font) const
{
    return QFontMetricsF(font, &writer_).horizontalAdvance(text);
}

QString PageWriter::Fitted(const QString& text, const QFont& font, double width) const
{
    return QFontMetricsF(font, &writer_).elidedText(text, Qt::ElideRight, std::max(width, 0.0));
}

std::vector<QString> PageWriter::Wrapped(const QString& text, const QFont& font, double width, int mostLines) const
{
    std::vector<QString> lines;
    QString line;
    bool cut = false;
    // Runs of blanks collapse into one. A text with no words gives no lines, so Paragraph draws
    // nothing and returns 0.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (TextWidth(joined, font) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines.push_back(line);
        line = Fitted(word, font, width);
        // Reaching this point with mostLines lines already kept means a further line is pending,
        // so it is dropped and the text marked as cut.
        if (static_cast<int>(lines.size()) >= mostLines) {
            cut = true;
            break;
        }
    }
    if (!cut && !line.isEmpty()) lines.push_back(line);
    // Only a mostLines below 1 gets here with too many lines. With 0, a one-word text still keeps
    // one line ending in "…".
    if (static_cast<int>(lines.size()) > mostLines) cut = true;
    if (cut) {
        lines.resize(static_cast<std::size_t>(std::max(mostLines, 1)));
        // The last line kept says that more followed.
        QString& last = lines.back();
        const QString ellipsis = QStringLiteral("…");
        while (!last.isEmpty() && TextWidth(last + ellipsis, font) > width) last.chop(1);
        if (!last.endsWith(ellipsis)) last += ellipsis;
    }
    return lines;
}

void PageWriter::Text(double x, double y, const QString& text, const QFont& font)
{
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    // drawText places text on its baseline, so adding the ascent puts the top of the text cell at
    // y.
    painter_.drawText(QPointF(x, y + QFontMetricsF(font, &writer_).ascent()), text);
}

double PageWriter::Paragraph(double x, double y, const QString& text, const QFont& font, double width, int mostLines)
{
    const double line = LineHeight(font);
    double at = y;
    for (const QString& l : Wrapped(text, font, width, mostLines)) {
        Text(x, at, l, font);
        at += line;
    }
    return at - y;
}

void PageWriter::Footer()
{
    const QString number = QStringLiteral("page %1").arg(page_);
    const double y = fullHeight_ - LineHeight(FooterFont());
    // The footer text is elided to leave room for the page number and a gap four blanks wide, so
    // the two never meet.
    const double room = width_ - TextWidth(number, FooterFont()) - TextWidth(QStringLiteral("    "), FooterFont());
    Text(0, y, Fitted(footer_, FooterFont(), room), FooterFont());
    Text(width_ - TextWidth(number, FooterFont()), y, number, FooterFont());
}

}  // namespace fsi
