// The further interferers on the picture: drawn only when a study has any,
// so that the picture of interferer 1 alone is the classic one.

#include "graph/DrawingInterference.h"

#include "study/Aggregate.h"

#include <array>

namespace fsi {
namespace {

// Thin curves, one colour per further interferer (2 .. 10), none of them the
// stations' green and red or the marks' blue and black.
constexpr std::array<Rgb, 9> kInterfererColors = {{
    {255, 140, 0},    // orange
    {128, 0, 128},    // purple
    {0, 128, 128},    // teal
    {139, 69, 19},    // brown
    {0, 0, 128},      // navy
    {128, 128, 0},    // olive
    {255, 0, 255},    // fuchsia
    {112, 128, 144},  // slate grey
    {0, 139, 139},    // dark cyan
}};

}  // namespace

// x = 1 .. 1000 km from the wanted station, inside the plot area: the
// curve is broken where it leaves it (the sum near an interferer rises past
// the top, where the caption block is).
template <class LevelAt>
void DrawingInterference::DrawCurveAlongTheLine(const LevelAt& levelAt)
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    bool drawing = false;
    for (int km = 1; km <= 1000; ++km) {
        const std::int64_t x = XOfDistance(km);
        if (x > w - kRightMargin) break;
        const std::int64_t y = YOfLevel(levelAt(km));
        const bool inside = y >= kPlotTopY && y <= h - kBottomMargin;
        if (inside && drawing)
            LineTo(x, y);
        else if (inside)
            MoveTo(x, y);
        drawing = inside;
    }
}

void DrawingInterference::DrawFurtherInterferers(const Aggregate& aggregate)
{
    const std::size_t count = aggregate.Sources().size();
    for (std::size_t k = 1; k < count; ++k) {
        const int number = aggregate.Sources()[k].site.number;
        SetPen(kInterfererColors[static_cast<std::size_t>(number - kFirstFurtherInterferer)], 1);
        DrawCurveAlongTheLine([&](double x) { return aggregate.Term(k, x).tropo; });
    }
    SetPen(kAggregateColor, kAggregateWidth);
    canvas_.SetPenDashed(true);
    DrawCurveAlongTheLine([&](double x) { return aggregate.At(x).tropo; });
    canvas_.SetPenDashed(false);
}

}  // namespace fsi
