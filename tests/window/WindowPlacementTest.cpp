// Where the window goes for the place and size the settings file holds.

#include "WindowFixture.h"

#include "settings/FormState.h"
#include "ui/WindowPlacement.h"

#include <QApplication>

#include <climits>

namespace fsi::testing {
namespace {

// The one screen used by the first test: 1280 x 1024 at the origin, the same size the window tests
// expect from the offscreen screen.
const WindowRect kScreen{0, 0, 1280, 1024};

// Each case pairs a stored frame with what FitWindow must return on kScreen. A width or height of
// zero or less becomes the minimum, and a size larger than the screen shrinks to it. The frame is
// then moved onto the screen: 5000,3000 800x600 becomes 1280-800=480 and 1024-600=424. INT_MAX
// sizes shrink to 1280x1024, which leaves only 0,0 as a position.
TEST(FitWindow, StoredFramesAreBroughtOntoTheScreen)
{
    struct Case {
        const char* what;
        WindowRect stored;
        WindowRect shown;
    } const cases[] = {
        {"fits: unchanged", {5, 7, 900, 700}, {5, 7, 900, 700}},
        {"the first-start frame", {0, 0, 1276, 999}, {0, 0, 1276, 999}},
        {"no width", {10, 10, 0, 500}, {10, 10, kMinimumWindowWidth, 500}},
        {"negative height", {10, 10, 500, -3}, {10, 10, 500, kMinimumWindowHeight}},
        {"larger than the screen", {0, 0, 100000, 100000}, {0, 0, 1280, 1024}},
        {"the largest numbers", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1280, 1024}},
        {"the smallest numbers",
         {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
         {0, 0, kMinimumWindowWidth, kMinimumWindowHeight}},
        {"far right and down", {5000, 3000, 800, 600}, {480, 424, 800, 600}},
        {"far left and up", {-5000, -3000, 800, 600}, {0, 0, 800, 600}},
        {"hanging over the right edge", {1000, 100, 800, 600}, {480, 100, 800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitWindow(c.stored, {kScreen}), c.shown);
    }
}

// The second screen spans 1280..3200, so 3000+800 is pulled back to 3200-800=2400. A frame on no
// screen goes to the first screen at 480,424, and a work area starting at y=30 lifts the top to
// 30.
TEST(FitWindow, TheScreenTheWindowMostlyLiesOnTakesIt)
{
    const std::vector<WindowRect> screens = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    EXPECT_EQ(FitWindow({1500, 100, 800, 600}, screens), (WindowRect{1500, 100, 800, 600}));
    EXPECT_EQ(FitWindow({3000, 100, 800, 600}, screens), (WindowRect{2400, 100, 800, 600}));  // mostly on the second
    EXPECT_EQ(FitWindow({9000, 9000, 800, 600}, screens), (WindowRect{480, 424, 800, 600}));  // on none: the primary
    // A work area that leaves out a panel at the top.
    EXPECT_EQ(FitWindow({0, 0, 800, 600}, {{0, 30, 1280, 994}}), (WindowRect{0, 30, 800, 600}));
}

// The window itself, on the offscreen 1280 x 1024 screen: mapped, on the
// screen, of a usable size, whatever the settings held.
class WindowPlacementTest : public WindowTest {};

// Runs the whole path through WriteFormState, then checks the window's real frame against the
// offscreen screen.
TEST_F(WindowPlacementTest, HostileStoredGeometryStillShowsTheWindowOnTheScreen)
{
    const WindowRect cases[] = {
        {0, 0, 0, 0},   {10, 10, 100000, 100000}, {-100000, -100000, 800, 600}, {100000, 100000, 800, 600},
        {0, 0, -1, -1},
    };
    for (const auto& stored : cases) {
        SCOPED_TRACE(std::to_string(stored.left) + "," + std::to_string(stored.top) + " " +
                     std::to_string(stored.width) + "x" + std::to_string(stored.height));
        FormState form = window->ReadFormState();
        form.Left = stored.left, form.Top = stored.top, form.Width = stored.width, form.Height = stored.height;
        window->WriteFormState(form);
        // Pending geometry changes are applied before frameGeometry is read.
        QApplication::processEvents();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(window->isVisible());
        EXPECT_GE(frame.width(), kMinimumWindowWidth);
        EXPECT_GE(frame.height(), kMinimumWindowHeight);
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

}  // namespace
}  // namespace fsi::testing
