/*
 * A Canvas on an in-memory RGB32 QImage. Thin lines are set pixel by pixel with Bresenham's
 * stepping, wide lines and text go through a QPainter created on first need, and rectangles are
 * filled straight into scan lines. Pen, fill colour, font, dash flag and current point are state
 * shared across calls, so LineTo draws from where MoveTo or the previous LineTo left off. Image()
 * ends the painter so the pixels can be read or shared, and the next painter drawing starts a new
 * one.
 */
#include "graph/QtRasterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace fsi {
namespace {

constexpr int kDotsPerMetre96Dpi = 3780;  // 96 / 0.0254, rounded
constexpr int kDashPixels = 4;            // dashed lines: 4 painted, 4 left out

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// GDI's font height at 96 dpi: MulDiv(points, 96, 72), rounded half up.
int PixelSizeOfPoints(int points) { return (points * 96 + 36) / 72; }

}  // namespace

// A zero or negative size still gives a valid 1 x 1 image.
QtRasterCanvas::QtRasterCanvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), penColor_(Qt::black), fillColor_(Qt::white)
{
    image_.setDotsPerMeterX(kDotsPerMetre96Dpi);
    image_.setDotsPerMeterY(kDotsPerMetre96Dpi);
    image_.fill(Qt::white);
    font_.setFamily(QString::fromLatin1(kSansSerifFace));
    // 8 points gives (8 × 96 + 36) / 72 = 11 pixels.
    SetFont(8, false, false);
}

QtRasterCanvas::~QtRasterCanvas() = default;

QPainter& QtRasterCanvas::Painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        // Without antialiasing, wide lines keep the same hard edges as the pixel-set thin ones.
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter_;
}

const QImage& QtRasterCanvas::Image()
{
    // Destroying the painter ends painting, so all drawing is in image_ before it is returned.
    painter_.reset();
    return image_;
}

std::unique_ptr<QtRasterCanvas> QtRasterCanvas::Duplicate()
{
    auto copy = std::make_unique<QtRasterCanvas>(1, 1);
    // The 1 x 1 image from make_unique is replaced here; pen colour and width, fill, font and
    // current point are then copied.
    copy->image_ = Image();  // shared until either canvas draws
    copy->penColor_ = penColor_;
    copy->penWidth_ = penWidth_;
    copy->fillColor_ = fillColor_;
    copy->font_ = font_;
    copy->currentX_ = currentX_;
    copy->currentY_ = currentY_;
    return copy;
}

void QtRasterCanvas::SetPenColor(Rgb color) { penColor_ = ToQColor(color); }

// Any width below 1 is drawn as 1.
void QtRasterCanvas::SetPenWidth(int width) { penWidth_ = std::max(width, 1); }

void QtRasterCanvas::SetPenDashed(bool dashed) { dashed_ = dashed; }

void QtRasterCanvas::SetFillColor(Rgb color) { fillColor_ = ToQColor(color); }

void QtRasterCanvas::SetFont(int points, bool bold, bool underline)
{
    font_.setPixelSize(std::max(PixelSizeOfPoints(points), 1));
    font_.setBold(bold);
    font_.setUnderline(underline);
}

void QtRasterCanvas::FillClipped(int left, int top, int right, int bottom, QRgb color)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image_.width() - 1);
    bottom = std::min(bottom, image_.height() - 1);
    // Bounds are inclusive and already clipped to the image, so only rows that exist are written.
    for (int y = top; y <= bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + left, line + right + 1, color);
    }
}

// Right and bottom are exclusive. The border is penWidth_ thick in the pen colour, centred on the
// outline, and the inside takes the fill colour. For example, (10,10,20,20) at width 3 paints
// 9..20 in the pen colour, then 12..17 in the fill colour.
void QtRasterCanvas::FillRectangle(int left, int top, int right, int bottom)
{
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // A rectangle with zero width or height draws nothing.
    if (left == right || top == bottom) return;
    const int grow = penWidth_ / 2;
    const int outerLeft = left - grow, outerTop = top - grow;
    const int outerRight = right - 1 + grow, outerBottom = bottom - 1 + grow;
    FillClipped(outerLeft, outerTop, outerRight, outerBottom, penColor_.rgb());
    FillClipped(outerLeft + penWidth_, outerTop + penWidth_, outerRight - penWidth_, outerBottom - penWidth_,
                fillColor_.rgb());
}

void QtRasterCanvas::MoveTo(int x, int y)
{
    currentX_ = x;
    currentY_ = y;
}

void QtRasterCanvas::ThinLine(int x0, int y0, int x1, int y1)
{
    const QRgb color = penColor_.rgb();
    const int w = image_.width();
    const int h = image_.height();
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    long long err = static_cast<long long>(dx) + dy;
    int x = x0;
    int y = y0;
    // The dash count restarts at each call: steps 0–3 are painted, 4–7 left out, 8–11 painted, and
    // so on.
    for (long long step = 0; x != x1 || y != y1; ++step) {  // the end pixel is left out
        const bool painted = !dashed_ || (step / kDashPixels) % 2 == 0;
        // Off-image pixels are skipped one by one, so a line partly outside the image still
        // appears where it crosses it.
        if (painted && x >= 0 && x < w && y >= 0 && y < h) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void QtRasterCanvas::LineTo(int x, int y)
{
    // Width 1 takes the pixel path, which has no antialiasing and leaves out the end pixel; wider
    // pens go through QPainter with round caps.
    if (penWidth_ <= 1) {
        ThinLine(currentX_, currentY_, x, y);
    } else {
        QPainter& p = Painter();
        QPen pen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (dashed_) {
            // Qt counts dashes in pen widths.
            const double dash = static_cast<double>(kDashPixels) / penWidth_;
            pen.setDashPattern({dash, dash});
            pen.setCapStyle(Qt::FlatCap);
        }
        p.setPen(pen);
        p.drawLine(currentX_, currentY_, x, y);
    }
    // The current point moves in both branches, so consecutive LineTo calls join into one
    // polyline.
    currentX_ = x;
    currentY_ = y;
}

void QtRasterCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QPainter& p = Painter();
    p.setFont(font_);
    const QFontMetrics metrics = p.fontMetrics();
    // The text's box is filled with the fill colour. y is the top of the text, and the ascent
    // moves it to the baseline drawText expects. Text is always black, whatever the pen colour.
    p.fillRect(x, y, metrics.horizontalAdvance(s), metrics.height(), fillColor_);
    p.setPen(Qt::black);
    p.drawText(x, y + metrics.ascent(), s);
}

}  // namespace fsi
