/*
 * A Canvas that draws on a QPainter and batches consecutive line segments into one QPainterPath.
 * LineTo extends the pending path. Any change that would alter its stroke (pen colour, width or
 * dash), a MoveTo to a different point, a filled rectangle or text first calls Flush, which
 * strokes the path and clears it. The destructor flushes whatever is still pending, so the painter
 * must still be active then.
 */
#include "report/PainterCanvas.h"

#include "graph/QtRasterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>

namespace fsi {
namespace {

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    font_.setFamily(QString::fromLatin1(kSansSerifFace));
    // Every canvas starts with an 8-point regular, non-underlined font on the sans-serif face.
    SetFont(8, false, false);
}

PainterCanvas::~PainterCanvas() { Flush(); }

void PainterCanvas::Flush()
{
    if (path_.isEmpty()) return;
    // The pen is built from the current state only at flush time. That is why each pen setter
    // flushes first: otherwise segments drawn earlier would take the new colour, width or dash.
    QPen pen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (dashed_) {
        // Dashes of four and gaps of three pen widths: long enough to read
        // as dashes on paper for thin and thick lines alike.
        pen.setDashPattern({4, 3});
        // Flat caps keep the dashes at the set length, whereas round caps would lengthen each dash
        // by a pen width.
        pen.setCapStyle(Qt::FlatCap);
    }
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path_);
    path_.clear();
}

void PainterCanvas::SetPenColor(Rgb color)
{
    Flush();
    penColor_ = ToQColor(color);
}

void PainterCanvas::SetPenWidth(int width)
{
    Flush();
    penWidth_ = std::max(width, 1);
}

// The fill colour does not affect the stroke of the pending path, so no flush is needed.
void PainterCanvas::SetFillColor(Rgb color) { fillColor_ = ToQColor(color); }

void PainterCanvas::SetPenDashed(bool dashed)
{
    Flush();
    dashed_ = dashed;
}

void PainterCanvas::SetFont(int points, bool bold, bool underline)
{
    // No flush here: the font is applied only in TextOut, which flushes on its own.
    font_.setPointSizeF(std::max(points, 1));
    font_.setBold(bold);
    font_.setUnderline(underline);
}

void PainterCanvas::FillRectangle(int left, int top, int right, int bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // A rectangle with zero width or height after ordering draws nothing.
    if (left == right || top == bottom) return;
    Flush();
    painter_.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(fillColor_);
    painter_.drawRect(QRectF(left, top, right - left, bottom - top));
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::MoveTo(int x, int y)
{
    // A move to the current point keeps the path open, so the next LineTo continues the same path
    // and its dash pattern.
    if (x != currentX_ || y != currentY_) Flush();
    currentX_ = x;
    currentY_ = y;
}

void PainterCanvas::LineTo(int x, int y)
{
    // A new path starts at the current point, which the last MoveTo or LineTo set.
    if (path_.isEmpty()) path_.moveTo(currentX_, currentY_);
    path_.lineTo(x, y);
    currentX_ = x;
    currentY_ = y;
}

void PainterCanvas::TextOut(int x, int y, std::string_view text)
{
    Flush();
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    painter_.setFont(font_);
    const QFontMetricsF metrics(font_, painter_.device());
    // The text's box is painted in the fill colour first, hiding whatever lies beneath. The text
    // itself is always black, whatever the pen colour.
    painter_.fillRect(QRectF(x, y, metrics.horizontalAdvance(s), metrics.height()), fillColor_);
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(x, y + metrics.ascent()), s);
}

}  // namespace fsi
