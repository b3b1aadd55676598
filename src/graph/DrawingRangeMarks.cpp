// The marks of the ranges on the picture, when the user asks for them.

#include "graph/DrawingInterference.h"

#include <string_view>
#include <vector>

namespace fsi {

void DrawingInterference::DrawRangeMarks(const StudyRanges& ranges)
{
    const int w = canvas_.Width();
    const int h = canvas_.Height();
    if (!(scale_.KX > 0) || h - kBottomMargin <= kRangeMarkTopY) return;

    struct Mark {
        const RangeValue& value;
        std::string_view name;
        Rgb color;
    };
    // Named as everywhere else (kRangeNames).
    std::vector<Mark> marks{{ranges[kRangeUsable], kRangeNames[kRangeUsable], kBlue}};
    if (entries_.rdgPRMode == 0)
        marks.push_back({ranges[kRangeInterferenceTropo], kRangeNames[kRangeInterferenceTropo], kBlack});
    if (entries_.rdgPRMode == 1)
        marks.push_back({ranges[kRangeInterferenceSteady], kRangeNames[kRangeInterferenceSteady], kBlack});

    const Rgb penColor = penColor_;
    const int penWidth = penWidth_;
    const bool penKnown = penKnown_;
    canvas_.SetFont(8, false, false);
    canvas_.SetPenDashed(true);
    std::int64_t labelY = kRangeMarkTopY;
    int drawn = 0;
    for (const Mark& mark : marks) {
        if (!mark.value.km) continue;
        const std::int64_t x = XOfDistance(*mark.value.km);
        if (x < kLeftAxisX || x > w - kRightMargin) continue;
        SetPen(mark.color, 1);
        // The usable range is often the interference-limited one: starting
        // the second line one dash lower puts its dashes in the first one's
        // gaps, so both colours show on the same place.
        MoveTo(x, kRangeMarkTopY + kRangeMarkDashPhase * drawn++);
        LineTo(x, h - kBottomMargin);
        const std::int64_t labelX =
            x + 4 + kRangeMarkLabelWidth <= w - kRightMargin ? x + 4 : x - 4 - kRangeMarkLabelWidth;
        TextOut(labelX, labelY, std::string(mark.name) + " " + mark.value.text + " km");
        labelY += kRangeMarkLabelStepY;
    }
    canvas_.SetPenDashed(false);
    if (penKnown) SetPen(penColor, penWidth);
}

}  // namespace fsi
