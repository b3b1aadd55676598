/*
 * Tests the Qt raster canvas pixel by pixel, then checks a whole demonstration study drawn
 * headless. The small tests paint on fresh canvases and read the QImage back through PixelAt, Near
 * and InkPixels. They cover the size and resolution at creation, lines that stop one pixel short
 * of their end, clipping of far-off coordinates, rectangles that leave out their right and bottom
 * edge, text on an opaque box of the fill colour, and images handed out earlier staying unchanged.
 * DemonstrationPicture runs a full study on a 1253 x 912 HeadlessStudy and finds frame, curves,
 * reference lines and texts at positions derived from the computed plot scale.
 */
#include "FixedClock.h"
#include "NoPage.h"
#include "RecordingCanvas.h"
#include "SilentMessages.h"

#include "common/NumberText.h"
#include "graph/DateTimeText.h"
#include "graph/DrawingInterference.h"
#include "graph/HeadlessStudy.h"
#include "cli/OffscreenGui.h"
#include "graph/QtRasterCanvas.h"
#include "study/FieldStrengthTable.h"
#include "study/LevelTable.h"
#include "study/MessageSink.h"
#include "study/StudyParameters.h"
#include "study/StudyRun.h"
#include "study/TextGrid.h"
#include "study/TextLabel.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

namespace fsi::test {
namespace {

// Drops alpha and returns the pixel as an Rgb, so it compares directly with the colour constants.
Rgb PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// Searches the (2 * radius + 1) square around the point, 3 x 3 by default, so a curve point one
// pixel off its rounded position still counts.
bool Near(const QImage& image, int x, int y, Rgb color, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (PixelAt(image, x + dx, y + dy) == color) return true;
    return false;
}

// Pixels of the box whose colour is dark enough to be ink.
int InkPixels(const QImage& image, int left, int top, int width, int height)
{
    int ink = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(QtRasterCanvas, StartsWhiteAt96Dpi)
{
    QtRasterCanvas canvas(120, 80);
    const QImage& image = canvas.Image();
    EXPECT_EQ(image.width(), 120);
    EXPECT_EQ(image.height(), 80);
    // 3780 dots per metre is 96 dots per inch: 96 / 0.0254 = 3779.5, rounded up.
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite);
    EXPECT_EQ(PixelAt(image, 119, 79), kWhite);
}

TEST(QtRasterCanvas, OnePixelLinesLeaveTheirEndPixel)
{
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> painted;
        std::pair<int, int> end;
    };
    const Case cases[] = {
        {10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}, {14, 10}},
        {14, 20, 10, 20, {{14, 20}, {13, 20}, {12, 20}, {11, 20}}, {10, 20}},
        {5, 5, 5, 8, {{5, 5}, {5, 6}, {5, 7}}, {5, 8}},
        {20, 0, 23, 3, {{20, 0}, {21, 1}, {22, 2}}, {23, 3}},
    };
    // Each case lists every pixel expected to be black; the end point stays white, and the total
    // count rules out any extra pixel. The diagonal from 20,0 to 23,3 paints 3 pixels, not 4.
    for (const Case& c : cases) {
        QtRasterCanvas canvas(40, 40);
        canvas.SetPenColor(kBlack);
        canvas.SetPenWidth(1);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        const QImage& image = canvas.Image();
        int black = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) black += PixelAt(image, x, y) == kBlack;
        EXPECT_EQ(black, static_cast<int>(c.painted.size()));
        for (const auto& [x, y] : c.painted) EXPECT_EQ(PixelAt(image, x, y), kBlack) << x << "," << y;
        EXPECT_EQ(PixelAt(image, c.end.first, c.end.second), kWhite);
    }
}

TEST(QtRasterCanvas, LinesFarOutsideThePictureAreClipped)
{
    QtRasterCanvas canvas(50, 50);
    canvas.SetPenColor(kRed);
    for (int width : {1, 2}) {
        canvas.SetPenWidth(width);
        canvas.MoveTo(25, 25);
        // Coordinates of 1 << 20 = 1048576 check that painting far outside the 50 x 50 picture
        // still draws the visible part; the first segment crosses x = 49 on row 25.
        canvas.LineTo(1 << 20, 25);
        canvas.LineTo(-(1 << 20), -(1 << 20));
    }
    EXPECT_EQ(PixelAt(canvas.Image(), 49, 25), kRed);
}

TEST(QtRasterCanvas, RectanglesLeaveTheRightAndBottomEdgeAsGdiDoes)
{
    QtRasterCanvas canvas(20, 20);
    canvas.SetPenColor(kRed);
    canvas.SetFillColor(kLimeGreen);
    canvas.SetPenWidth(1);
    // With right = 10 and bottom = 10 the box covers pixels 2 to 9. The pen outlines its outer
    // rows and columns, the fill lies inside, and column 10 and row 10 stay white.
    canvas.FillRectangle(2, 2, 10, 10);
    const QImage& image = canvas.Image();
    EXPECT_EQ(PixelAt(image, 2, 2), kRed);
    EXPECT_EQ(PixelAt(image, 9, 9), kRed);
    EXPECT_EQ(PixelAt(image, 5, 5), kLimeGreen);
    EXPECT_EQ(PixelAt(image, 10, 5), kWhite);
    EXPECT_EQ(PixelAt(image, 5, 10), kWhite);
    EXPECT_EQ(PixelAt(image, 1, 5), kWhite);
}

TEST(QtRasterCanvas, TextStandsOnAnOpaqueBoxOfTheFillColour)
{
    QtRasterCanvas canvas(200, 60);
    canvas.SetPenColor(kRed);
    canvas.SetFillColor(kRed);
    // Right and bottom lie one past the picture, so the red covers every pixel.
    canvas.FillRectangle(0, 0, 201, 61);  // a red background
    canvas.SetFillColor(kWhite);
    canvas.SetFont(8, false, false);
    canvas.TextOut(10, 20, "-30 km");
    const QImage& image = canvas.Image();

    // 8 points at 96 dpi is an 11-pixel font.
    QFont font(QString::fromLatin1(fsi::kSansSerifFace));
    // 8 points * 96 / 72 = 10.67 pixels, rounded to 11.
    font.setPixelSize(11);
    // The metrics below match the canvas only if this face really loaded.
    EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(fsi::kSansSerifFace)) << "fonts-liberation2 is missing";
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("-30 km"));
    const int h = metrics.height();
    ASSERT_GT(w, 20);
    // The opaque box spans exactly the advance width w and the line height h: its last pixel is
    // not red, and the pixel just past each edge is.
    EXPECT_NE(PixelAt(image, 10, 20), kRed);
    EXPECT_NE(PixelAt(image, 10 + w - 1, 20 + h - 1), kRed);
    EXPECT_EQ(PixelAt(image, 10 + w, 20), kRed);
    EXPECT_EQ(PixelAt(image, 10, 20 + h), kRed);
    EXPECT_EQ(PixelAt(image, 9, 20), kRed);
    // More than 20 dark pixels show that glyphs were drawn inside the white box, not just the
    // fill.
    EXPECT_GT(InkPixels(image, 10, 20, w, h), 20);
}

TEST(QtRasterCanvas, PicturesHandedOutStayAsTheyWere)
{
    QtRasterCanvas canvas(20, 20);
    // A copy taken before drawing must keep its white pixels, so painting the canvas must not
    // change images already handed out.
    const QImage before = canvas.Image();
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(2);
    canvas.MoveTo(0, 10);
    canvas.LineTo(19, 10);
    EXPECT_EQ(PixelAt(before, 5, 10), kWhite);
    EXPECT_EQ(PixelAt(canvas.Image(), 5, 10), kBlack);
}

// The demonstration study, drawn as the window draws it on a 1280 x 1024
// screen.
class DemonstrationPicture : public ::testing::Test {
protected:
    // Both transmitters get the same power and height entries, with a 250 km distance and a
    // minimum of -30; that minimum is the level Y() puts on row 882.
    DemonstrationPicture()
    {
        StudyEntries& e = p.entries;
        e.edtFreq = "160";
        e.edtPowerWanted = "15";
        e.edtHantWanted = "40";
        e.edtPowerInterferer = "15";
        e.edtHantInterferer = "40";
        e.edtDistance = "250";
        e.edtMinimumFS = "-30";
        e.edtEmedian = "24";
        e.edtEminimum = "-6";
        SilentMessages messages;
        NoPage page;
        study.Run(p, messages, page);
    }

    const PlotScale& Scale() const { return study.Graph().Scale(); }
    // The frame runs from x = 30 to 1203 for Dmax 250, and 100 km lands at 499, as asserted below.
    int X(double km) const { return 30 + static_cast<int>(Round(km * Scale().KX)); }
    // A level of -30 maps to the base row 882, and each unit above it moves KY pixels up.
    int Y(double level) const { return 882 - static_cast<int>(Round((level + 30) * Scale().KY)); }
    // Reads a field-strength table cell as a number, so the curve checks use the values the run
    // computed.
    double Cell(int col, int row) const { return ParseDecimal(study.Table().Cell(col, row)); }

    StudyParameters p;
    FixedClock clock;
    // Declared after p and clock, which it is built from.
    HeadlessStudy study{1253, 912, p.entries, clock};
};

TEST_F(DemonstrationPicture, ShowsFrameCurvesReferenceLinesAndTexts)
{
    const QImage& image = study.Picture();
    const double ky = Scale().KY;
    ASSERT_GT(ky, 3);
    EXPECT_EQ(Scale().Dmax, 250);

    // Black frame, between two graduations of the left scale and away from
    // the grid lines.
    const int between = 882 - static_cast<int>(Round(2.5 * ky));
    EXPECT_EQ(PixelAt(image, 30, between), kBlack);
    EXPECT_EQ(PixelAt(image, 1203, between), kBlack);
    // The base line's lower row carries the silver grid line of the left
    // scale's first graduation, drawn after the frame.
    EXPECT_EQ(PixelAt(image, X(2.5), 881), kBlack);
    EXPECT_EQ(PixelAt(image, X(2.5), 882), kSilver);
    EXPECT_EQ(PixelAt(image, 600, 30), kWhite);  // the frame is open at the top

    // The curves at 100 km from their transmitter.
    EXPECT_TRUE(Near(image, X(100), Y(Cell(kColWantedSteady, 100)), kLimeGreen));
    EXPECT_TRUE(Near(image, X(100), Y(Cell(kColWantedTropo, 100)), kRed));
    // Interferer curves are measured from the far end, so their row-100 point sits at 250 - 100 =
    // 150 km.
    EXPECT_TRUE(Near(image, X(250 - 100), Y(Cell(kColInterfererSteady, 100)), kLimeGreen));
    EXPECT_TRUE(Near(image, X(250 - 100), Y(Cell(kColInterfererTropo, 100)), kRed));

    // Reference lines, 3 and 2 pixels wide.
    for (const auto& [level, width] : {std::pair{24, 3}, std::pair{-6, 2}}) {
        int fuchsia = 0;
        // Counts fuchsia pixels in a 5-pixel column around the line's row at x = 700; the count
        // must equal the pen width.
        for (int dy = -2; dy <= 2; ++dy) fuchsia += PixelAt(image, 700, Y(level) + dy) == kFuchsia;
        EXPECT_EQ(fuchsia, width) << level;
    }

    // Scale texts: "-30" beside the base line, "km", the right scale's
    // caption and the title.
    EXPECT_GT(InkPixels(image, 3, 877, 20, 12), 5);
    // Each box only needs a few dark pixels, so the check does not depend on exact glyph shapes.
    EXPECT_GT(InkPixels(image, 1221, 892, 16, 12), 5);
    EXPECT_GT(InkPixels(image, 1211, 12, 38, 12), 5);
    EXPECT_GT(InkPixels(image, 200, 15, 200, 16), 50);
    // The grid line at 100 km runs under the caption's frequency line, which
    // blots it out with its opaque box.
    ASSERT_EQ(X(100), 499);
    // At y = 120 the silver grid line shows; at y = 60 the opaque box of the caption line covers
    // it.
    EXPECT_EQ(PixelAt(image, 499, 120), kSilver);
    EXPECT_NE(PixelAt(image, 499, 60), kSilver);
}

}  // namespace
}  // namespace fsi::test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Built before any test runs and kept until RUN_ALL_TESTS returns, so it is alive for every
    // canvas the tests create.
    fsi::OffscreenGui gui;
    return RUN_ALL_TESTS();
}
