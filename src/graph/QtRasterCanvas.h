#pragma once

// The canvas on a QImage: the picture the window shows and fsi-study saves.
// Needs a QGuiApplication (fonts).
//
// Pixel rules, chosen to match the Windows GDI the pictures were first drawn
// with:
// - One-pixel lines are drawn here with Bresenham's algorithm, without
//   antialiasing: the start pixel is painted, the end pixel is not (as GDI's
//   LineTo), so a horizontal line from x = 30 to 943 covers 30..942.
// - Wider lines (2 and 3 pixels: axes, curves, reference lines) are Qt's
//   aliased lines with round caps and joins, like GDI's geometric pens.
// - A rectangle covers left..right-1 and top..bottom-1 (GDI's Rectangle);
//   its outline is a band of the pen width along that edge, grown outwards
//   by half the pen width.
// - Text: kSansSerifFace, sized as GDI sizes fonts at 96 dpi (8 points = 11
//   pixels, 11 points = 15), on a box of the fill colour as wide as the
//   text's advance and as high as the font's ascent plus descent.

#include "graph/Canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>

class QPainter;

namespace fsi {

// The face of every text of the window and the picture: Liberation Sans has
// the widths of Arial, the nearest of the free faces to "MS Sans Serif", so
// the texts fit the places the layout gives them (installed by
// tools/install-deps as fonts-liberation2).
inline constexpr char kSansSerifFace[] = "Liberation Sans";

class QtRasterCanvas final : public Canvas {
public:
    // A white RGB32 picture at 96 dpi, pen black width 1, fill white, font
    // 8 points regular, current point (0, 0).
    QtRasterCanvas(int width, int height);
    ~QtRasterCanvas() override;
    QtRasterCanvas(const QtRasterCanvas&) = delete;
    QtRasterCanvas& operator=(const QtRasterCanvas&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetPenColor(Rgb color) override;
    void SetPenWidth(int width) override;
    void SetFillColor(Rgb color) override;
    void SetFont(int points, bool bold, bool underline) override;
    void SetPenDashed(bool dashed) override;
    void FillRectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;

    // The picture with everything drawn so far. Copies of it are safe: the
    // canvas finishes its painting before handing it out.
    const QImage& Image();

private:
    QPainter& Painter();
    void FillClipped(int left, int top, int right, int bottom, QRgb color);
    void ThinLine(int x0, int y0, int x1, int y1);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    QColor penColor_;
    int penWidth_ = 1;
    bool dashed_ = false;
    QColor fillColor_;
    QFont font_;
    int currentX_ = 0;
    int currentY_ = 0;
};

}  // namespace fsi
