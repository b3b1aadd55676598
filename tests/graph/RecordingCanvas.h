/*
 * Each setter stores the new pen, fill or font state and appends its call name to calls. MoveTo
 * and LineTo keep a current position, and every LineTo records a Segment from that position with
 * the state then in force. Clear empties the four records but keeps the state and the position, so
 * a test can clear between a setup drawing and the drawing it checks.
 */
#pragma once

// A canvas that draws nothing and remembers everything: the calls in order,
// and every line and text with the pen and font it was drawn with, so the
// tests check the picture's geometry as numbers.

#include "graph/Canvas.h"

#include <string>
#include <vector>

namespace fsi::test {

struct Segment {
    int x0, y0, x1, y1;
    Rgb color;
    int width;
    bool dashed = false;
};

struct Text {
    int x, y;
    std::string text;
    int points;
    bool bold, underline;
    Rgb fill;
};

struct Rectangle {
    int left, top, right, bottom;
    Rgb pen;
    int penWidth;
    Rgb fill;
};

class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPenColor(Rgb color) override
    {
        Log("pen color");
        pen_ = color;
    }
    void SetPenWidth(int width) override
    {
        Log("pen width " + std::to_string(width));
        penWidth_ = width;
    }
    void SetFillColor(Rgb color) override
    {
        Log("fill color");
        fill_ = color;
    }
    void SetFont(int points, bool bold, bool underline) override
    {
        Log("font");
        points_ = points;
        bold_ = bold;
        underline_ = underline;
    }
    void SetPenDashed(bool dashed) override
    {
        Log(dashed ? "pen dashed" : "pen solid");
        dashed_ = dashed;
    }
    void FillRectangle(int left, int top, int right, int bottom) override
    {
        Log("rectangle");
        rectangles.push_back({left, top, right, bottom, pen_, penWidth_, fill_});
    }
    void MoveTo(int x, int y) override
    {
        Log("move");
        x_ = x;
        y_ = y;
    }
    void LineTo(int x, int y) override
    {
        Log("line");
        // The segment starts at the last MoveTo or LineTo end, so consecutive LineTo calls record
        // a connected polyline.
        segments.push_back({x_, y_, x, y, pen_, penWidth_, dashed_});
        x_ = x;
        y_ = y;
    }
    void TextOut(int x, int y, std::string_view text) override
    {
        Log("text");
        // Each text records the font and fill colour in force when it was drawn.
        texts.push_back({x, y, std::string(text), points_, bold_, underline_, fill_});
    }

    void Clear()
    {
        calls.clear();
        segments.clear();
        texts.clear();
        rectangles.clear();
    }

    std::vector<std::string> calls;
    std::vector<Segment> segments;
    std::vector<Text> texts;
    std::vector<Rectangle> rectangles;

    // Read the current pen and font state without logging a call.
    int penWidth() const { return penWidth_; }
    int points() const { return points_; }
    bool bold() const { return bold_; }
    bool underline() const { return underline_; }

private:
    void Log(std::string call) { calls.push_back(std::move(call)); }

    int width_;
    int height_;
    // Defaults: a black pen 1 pixel wide, solid, a white fill, an 8-point plain font and the
    // position at the origin.
    Rgb pen_{0, 0, 0};
    int penWidth_ = 1;
    bool dashed_ = false;
    Rgb fill_{255, 255, 255};
    int points_ = 8;
    bool bold_ = false;
    bool underline_ = false;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace fsi::test
