#pragma once

// The drawing surface of the graph: exactly the operations the drawing
// procedures use, so that the drawing code needs no GUI library. The window
// and fsi-study draw on a raster canvas; tests record the calls and check the
// geometry as numbers.
//
// The canvas keeps its drawing state (pen colour and width, fill colour,
// font, current point) between calls, as a picture control does: a procedure
// that does not set a part of the state draws with what the last one left.

#include <cstdint>
#include <string_view>

namespace fsi {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The picture's size in pixels; origin top left, y downwards.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetPenColor(Rgb color) = 0;
    virtual void SetPenWidth(int width) = 0;
    // The background of texts and the inside of rectangles.
    virtual void SetFillColor(Rgb color) = 0;
    virtual void SetFont(int points, bool bold, bool underline) = 0;
    // Lines drawn from now on are dashed: 4 pixels painted, 4 left out,
    // counted from each line's start. Solid (false) until set.
    virtual void SetPenDashed(bool dashed) = 0;

    // A rectangle outlined with the pen and filled with the fill colour. As
    // with the Windows GDI the right and bottom coordinates lie just outside
    // it: (0, 0, 10, 10) covers the pixels 0 to 9.
    virtual void FillRectangle(int left, int top, int right, int bottom) = 0;

    // A line with the pen from the current point to (x, y), which becomes the
    // current point. A one-pixel line leaves the end point unpainted, as the
    // GDI does, so a chain of lines paints every pixel once.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;

    // One line of black text, UTF-8, with the top left corner of its text
    // cell at (x, y), on an opaque box of the fill colour.
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    // False for a canvas that only lets a study run its picture's checks:
    // loops that draw and cannot fail may then be left out.
    virtual bool KeepsDrawing() const { return true; }
};

}  // namespace fsi
