#pragma once

// Where the window goes when the settings file says where it was: the
// stored place and size, unless they would put it off the screens, make it
// smaller than it can be used or larger than the screen can show. Pure, so
// that the rules can be checked without a display.

#include <vector>

namespace fsi {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The smallest outer size the window is given.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;

// `wanted` (the frame as stored) fitted into the available area of one of
// `screens` (the work areas, the primary first): the screen it overlaps
// most, or the primary one when it overlaps none. The size is brought to
// at least the minimum and at most the area; then the window is moved just
// as far as needed to lie wholly inside the area. A stored frame that fits
// comes back unchanged.
WindowRect FitWindow(const WindowRect& wanted, const std::vector<WindowRect>& screens);

}  // namespace fsi
