// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <algorithm>

namespace {

// Start and length along one axis, inside [areaStart, areaStart + areaLength)
// with `before` and `after` kept free for the frame.
void FitAxis(int32_t &start, int32_t &length, int32_t areaStart, int32_t areaLength, int32_t before, int32_t after) {
    // Length is settled first because the highest start depends on it. With an area of 0 to 1000
    // and 10 kept free on both sides, 1200 becomes 980. It stays at least 1 even when the margins
    // use up the area.
    length = std::max(1, std::min(length, areaLength - before - after));
    const int32_t lowest = areaStart + before, highest = areaStart + areaLength - after - length;
    // The lower bound is applied last, so it wins when the two conflict. In that example highest
    // is also 10, so a start of 500 becomes 10.
    start = std::max(lowest, std::min(start, highest));
}

}  // namespace

ScreenRect KeepWindowOnScreen(ScreenRect window, ScreenRect available, FrameMargins frame) {
    FitAxis(window.x, window.width, available.x, available.width, frame.left, frame.right);
    FitAxis(window.y, window.height, available.y, available.height, frame.top, frame.bottom);
    return window;
}

ScreenRect FirstWindowPlace(int32_t width, int32_t height, ScreenRect available, FrameMargins frame) {
    const int32_t outerWidth = width + frame.left + frame.right, outerHeight = height + frame.top + frame.bottom;
    // The frame is centred, then its left and top margins are added to reach the window's own
    // corner: 1920 available, width 800 and margins of 5 give 555 + 5 = 560.
    const ScreenRect centred{available.x + (available.width - outerWidth) / 2 + frame.left,
                             available.y + (available.height - outerHeight) / 2 + frame.top, width, height};
    return KeepWindowOnScreen(centred, available, frame);
}
