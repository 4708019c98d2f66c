// SPDX-License-Identifier: GPL-3.0-or-later
// WindowPlacement.h - where the main window goes on a screen: its first
// size fits the screen's available area, and a remembered place is pulled
// back onto the screen it is shown on. Plain numbers, so tests need no
// screen.
#pragma once

#include <cstdint>

struct ScreenRect {
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect &) const = default;
};

// The window manager's frame round the window (title bar on top).
struct FrameMargins {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The window's own rectangle (without the frame) made no larger than the
// available area less the frame, and moved so that the frame lies inside
// the area.
ScreenRect KeepWindowOnScreen(ScreenRect window, ScreenRect available, FrameMargins frame);

// A window of width x height, centred in the available area and kept on
// the screen.
ScreenRect FirstWindowPlace(int32_t width, int32_t height, ScreenRect available, FrameMargins frame);
