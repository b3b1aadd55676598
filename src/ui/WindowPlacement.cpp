/*
 * Places a stored window frame on the screen it overlaps most, or on the first screen when it
 * overlaps none. Overlap and edges are computed in 64 bits so that any stored int sizes and
 * positions cannot overflow. The size is clamped first, between the minimum and the chosen area,
 * and Fit then moves each axis only as far as needed to lie inside that area.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace fsi {
namespace {

// Overlap in pixels², in 64 bits: stored sizes may be anything an int holds.
std::int64_t Overlap(const WindowRect& a, const WindowRect& b)
{
    // A negative width counts as zero, so the right edge is then the left one.
    const auto right = [](const WindowRect& r) { return static_cast<std::int64_t>(r.left) + std::max(r.width, 0); };
    const auto bottom = [](const WindowRect& r) { return static_cast<std::int64_t>(r.top) + std::max(r.height, 0); };
    const std::int64_t w = std::min(right(a), right(b)) - std::max<std::int64_t>(a.left, b.left);
    const std::int64_t h = std::min(bottom(a), bottom(b)) - std::max<std::int64_t>(a.top, b.top);
    // Frames that are apart or only touch have zero overlap.
    return w > 0 && h > 0 ? w * h : 0;
}

// Clamps `start` into [areaStart, areaStart + areaSize - size]; e.g. area 0 wide 1920, size 800,
// start 1500 gives last 1120, so 1120. A size larger than the area gives areaStart.
int Fit(int start, int size, int areaStart, int areaSize)
{
    const std::int64_t last = static_cast<std::int64_t>(areaStart) + areaSize - size;
    return static_cast<int>(std::clamp<std::int64_t>(start, areaStart, std::max<std::int64_t>(last, areaStart)));
}

}  // namespace

WindowRect FitWindow(const WindowRect& wanted, const std::vector<WindowRect>& screens)
{
    if (screens.empty()) return wanted;
    const WindowRect* area = &screens.front();
    // `best` starts at 0, so only a real overlap replaces the first screen; the strict > also
    // keeps the earlier screen on a tie.
    std::int64_t best = 0;
    for (const WindowRect& screen : screens) {
        const std::int64_t overlap = Overlap(wanted, screen);
        if (overlap > best) best = overlap, area = &screen;
    }
    WindowRect fitted;
    // The area's size wins over the minimum: a 300-wide area gives width 300.
    fitted.width = std::min(std::max(wanted.width, kMinimumWindowWidth), area->width);
    fitted.height = std::min(std::max(wanted.height, kMinimumWindowHeight), area->height);
    fitted.left = Fit(wanted.left, fitted.width, area->left, area->width);
    fitted.top = Fit(wanted.top, fitted.height, area->top, area->height);
    return fitted;
}

}  // namespace fsi
