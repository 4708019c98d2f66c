// SPDX-License-Identifier: GPL-3.0-or-later
// ViewCommands.h - what the View menu, the wheel and dragging do to the
// view: zoom in and out (the panel's steps up to the fitted size, then the
// steps beyond it up to 800 %), fit, actual size and panning. Each
// rebuilds the view when it changed something and says so. Offsets are
// client pixels from the middle of the photo's room (the pointer for the
// wheel; 0, 0 for the menu).
#pragma once

#include "MainWindowState.h"

bool ZoomViewIn(MainWindowState &state, double offsetX = 0, double offsetY = 0);
bool ZoomViewOut(MainWindowState &state, double offsetX = 0, double offsetY = 0);
// Back to the fitted view at zoom 1.0.
bool FitView(MainWindowState &state);
// One photo pixel per screen pixel (the fitted view when the photo fits).
bool ShowActualSize(MainWindowState &state);
// Drags the picture by dx, dy client pixels; only beyond "fit".
bool PanView(MainWindowState &state, double dx, double dy);
// A scroll bar of the view beyond "fit", in shown pixels: whether it is
// needed (the photo is larger than the room that way), how far it goes,
// one page (the room) and where it stands.
struct ViewScroll {
    bool needed = false;
    int maximum = 0, page = 0, value = 0;
    bool operator==(const ViewScroll &) const = default;
};
ViewScroll HorizontalScroll(const MainWindowState &state);
ViewScroll VerticalScroll(const MainWindowState &state);
// Moves the view to where the scroll bars read `x` and `y` (held to the
// photo's edges); true when it moved.
bool ScrollViewTo(MainWindowState &state, int x, int y);
// The offset of a client point from the middle of the photo's room.
void OffsetFromRoomMiddle(const MainWindowState &state, double x, double y, double &offsetX, double &offsetY);
