#pragma once

// The canvas over a QPainter on a page: the report's picture drawn as
// vectors and real text. Coordinates are the painter's (the page's dots),
// origin at the top left of the picture's box; fonts are sized in
// typographic points, so they keep their size whatever the page's
// resolution. Unlike the raster canvas no pixel rule is copied here: lines
// are the painter's own, dashes in proportion to their width. Lines that
// join end to start with one pen are drawn as one path, so that a curve's
// dashes run on along it rather than restarting at every point.

#include "graph/Canvas.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>

class QPainter;

namespace fsi {

class PainterCanvas final : public Canvas {
public:
    // A box of `width` x `height` units whose top left corner is the
    // painter's origin. The painter must outlive the canvas.
    PainterCanvas(QPainter& painter, int width, int height);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    // Draws the path in hand; the destructor does it too.
    void Flush();

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPenColor(Rgb color) override;
    void SetPenWidth(int width) override;
    void SetFillColor(Rgb color) override;
    void SetFont(int points, bool bold, bool underline) override;
    void SetPenDashed(bool dashed) override;
    void FillRectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;

private:
    QPainter& painter_;
    QPainterPath path_;
    int width_;
    int height_;
    QColor penColor_{Qt::black};
    int penWidth_ = 1;
    bool dashed_ = false;
    QColor fillColor_{Qt::white};
    QFont font_;
    int currentX_ = 0;
    int currentY_ = 0;
};

}  // namespace fsi
