/*
 * Pixel tests of the Qt raster canvas. They check the dashed pen on thin and wide lines, then
 * check the range marks on a full study picture. The same first-start study is run twice,
 * differing only in chkMarkRanges, and the two images are compared pixel by pixel. Every
 * difference must lie on one of the two mark lines or in its label box. The usable range's line is
 * also sampled for blue dashes.
 */
#include "FixedClock.h"
#include "NoPage.h"
#include "SilentMessages.h"

#include "common/NumberText.h"
#include "graph/DateTimeText.h"
#include "graph/DrawingInterference.h"
#include "graph/HeadlessStudy.h"
#include "graph/QtRasterCanvas.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/Ranges.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fsi::test {
namespace {

// Compares the exact RGB value, so antialiased or blended pixels never match.
bool IsColor(const QImage& image, int x, int y, Rgb c) { return image.pixel(x, y) == qRgb(c.r, c.g, c.b); }

TEST(DashedPen, ThinLinesAlternateFourPixelsOnAndOff)
{
    QtRasterCanvas canvas(24, 4);
    canvas.SetPenColor(kBlack);
    canvas.SetPenDashed(true);
    canvas.MoveTo(0, 1);
    canvas.LineTo(24, 1);
    canvas.SetPenDashed(false);
    canvas.MoveTo(0, 2);
    canvas.LineTo(24, 2);
    const QImage& image = canvas.Image();
    std::string dashed, solid;
    for (int x = 0; x < 24; ++x) {
        dashed += IsColor(image, x, 1, kBlack) ? '#' : '.';
        solid += IsColor(image, x, 2, kBlack) ? '#' : '.';
    }
    // The dash pattern starts with ink at x 0: four pixels on, then four off.
    EXPECT_EQ(dashed, "####....####....####....");
    EXPECT_EQ(solid, "########################");
}

TEST(DashedPen, WideLinesHaveGaps)
{
    QtRasterCanvas canvas(40, 6);
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(2);
    canvas.SetPenDashed(true);
    canvas.MoveTo(2, 3);
    canvas.LineTo(38, 3);
    const QImage& image = canvas.Image();
    int ink = 0, gaps = 0;
    // Counts ink and gaps on the centre row. Exact dash lengths are not checked for wide pens.
    for (int x = 2; x < 38; ++x) (IsColor(image, x, 3, kBlack) ? ink : gaps)++;
    EXPECT_GT(ink, 10);
    EXPECT_GT(gaps, 10);
}

// The first-start study at 200 km, "on steady", drawn as the window draws it.
struct Picture {
    // The study runs in the constructor. It can do so because p, clock and study are initialised
    // in declaration order, so study is built from p.entries and clock after both exist.
    explicit Picture(bool markRanges)
    {
        p.entries.rdgPRMode = 1;
        p.entries.chkMarkRanges = markRanges;
        SilentMessages messages;
        NoPage page;
        study.Run(p, messages, page);
    }
    // The same mapping the plot uses: 30 plus the rounded km x KX.
    int X(double km) const { return 30 + static_cast<int>(Round(km * study.Graph().Scale().KX)); }

    StudyParameters p;
    FixedClock clock;
    HeadlessStudy study{1253, 912, p.entries, clock};
};

TEST(RangeMarksPicture, MarksChangeOnlyTheirLinesAndLabels)
{
    Picture plain(false), marked(true);
    // The ranges are computed from the parameters alone, so the expected mark positions do not
    // depend on the drawing.
    const StudyRanges ranges = ComputeRanges(marked.p);
    ASSERT_TRUE(ranges[kRangeUsable].km && ranges[kRangeInterferenceSteady].km);
    const int usableX = marked.X(*ranges[kRangeUsable].km);
    const int steadyX = marked.X(*ranges[kRangeInterferenceSteady].km);
    // Distinct columns keep the two lines and their label boxes apart.
    ASSERT_NE(usableX, steadyX);

    const QImage& a = plain.study.Picture();
    const QImage& b = marked.study.Picture();
    // A label box starts just right of its line and is up to 4 plus the label width across and 15
    // pixels high. Each row sits one step below the previous one.
    const auto inLabel = [&](int x, int y, int lineX, int row) {
        const int top = kRangeMarkTopY + row * kRangeMarkLabelStepY;
        return x > lineX && x <= lineX + 4 + kRangeMarkLabelWidth && y >= top && y < top + 15;
    };
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++changed;
            const bool expected =
                x == usableX || x == steadyX || inLabel(x, y, usableX, 0) || inLabel(x, y, steadyX, 1);
            EXPECT_TRUE(expected) << "pixel " << x << "," << y << " changed";
            // The test stops at the first stray pixel, so a misplaced mark reports once rather
            // than for thousands of pixels.
            if (!expected) return;
        }
    }
    EXPECT_GT(changed, 500);

    // The usable range's line: blue dashes from below the caption block to the base line.
    int blue = 0, gaps = 0;
    // Sampling starts 40 pixels below the mark top to skip the label boxes and stops short of the
    // base line. Many blue pixels together with many gaps show that the line is dashed.
    for (int y = kRangeMarkTopY + 40; y < 880; ++y) (IsColor(b, usableX, y, kBlue) ? blue : gaps)++;
    EXPECT_GT(blue, 200);
    EXPECT_GT(gaps, 200);
    // No blue may appear above the marks' top row.
    for (int y = 0; y < kRangeMarkTopY; ++y) EXPECT_FALSE(IsColor(b, usableX, y, kBlue)) << y;
}

}  // namespace
}  // namespace fsi::test
