// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCommands.h"

#include <algorithm>
#include <cmath>

#include "MainWindowView.h"
#include "ViewGeometry.h"

namespace {

// Scales this close are the same.
constexpr double kSameScale = 1e-9;

// Returns true so that a command can end with it: the view is rebuilt only after the state has
// changed, and the command then reports the change. In that state, scale 0 means the fitted view,
// sized by zoom; a scale above 0 goes with centre, the photo point at the view's middle.
bool Rebuilt(MainWindowState &state) {
    RebuildView(state);
    return true;
}

// Moves the view to `scale` (the fitted view at or below the fit), keeping
// the photo point at the offset in place.
bool SetScale(MainWindowState &state, double scale, double offsetX, double offsetY) {
    // Both are read before the state changes: the offset was measured at the current scale, which
    // ZoomAboutPoint needs below.
    const double fit = FitScale(state), current = CurrentScale(state);
    if (scale <= fit + kSameScale) {
        if (state.scale == 0 && state.zoom == kZoomStart) return false;
        state.scale = 0;
        state.zoom = kZoomStart;
        return Rebuilt(state);
    }
    if (state.scale > 0 && std::abs(scale - state.scale) < kSameScale) return false;
    // The fitted view doesn't keep centre up to date, so it may be left from an earlier zoom.
    // Start from the photo's middle: 400 x 300 gives 200, 150.
    if (state.scale == 0) {
        const Image &shown = ShownPicture(state);
        state.centre = {shown.Width() / 2.0, shown.Height() / 2.0};
    }
    state.centre = ZoomAboutPoint(state.centre, current, scale, offsetX, offsetY);
    state.scale = scale;
    return Rebuilt(state);
}

// One axis in shown pixels. Centre 500 at scale 2 in a photo of 1000 with a room of 400: 2000
// shown, maximum 1600, value 1000 - 200 = 800.
ViewScroll ScrollOf(double centre, double scale, uint32_t photo, int32_t room) {
    const double shown = photo * scale;
    if (room <= 0 || shown <= room) return {};
    const int maximum = static_cast<int>(std::lround(shown - room));
    const int value = std::clamp(static_cast<int>(std::lround(centre * scale - room / 2.0)), 0, maximum);
    return {true, maximum, room, value};
}

}  // namespace

// In the fitted view the zoom climbs to its limit first, and the offset plays no part; only then
// do the scale steps take over. At the largest step ScaleStepUp gives the scale back and SetScale
// reports no change.
bool ZoomViewIn(MainWindowState &state, double offsetX, double offsetY) {
    if (!state.working.IsValid()) return false;
    if (state.scale == 0 && state.zoom < kZoomUpperLimit) return ZoomIn(state.zoom) && Rebuilt(state);
    return SetScale(state, ScaleStepUp(CurrentScale(state)), offsetX, offsetY);
}

bool ZoomViewOut(MainWindowState &state, double offsetX, double offsetY) {
    if (!state.working.IsValid()) return false;
    if (state.scale == 0) return ZoomOut(state.zoom) && Rebuilt(state);
    // ScaleStepDown never goes below the fit, and SetScale turns the fit into scale 0. Zooming out
    // therefore stops at the fitted view before ZoomOut makes it smaller.
    return SetScale(state, ScaleStepDown(state.scale, FitScale(state)), offsetX, offsetY);
}

bool FitView(MainWindowState &state) {
    if (!state.working.IsValid()) return false;
    // Scale 0 takes SetScale's fitted branch, where the offsets aren't used.
    return SetScale(state, 0, 0, 0);
}

bool ShowActualSize(MainWindowState &state) {
    if (!state.working.IsValid()) return false;
    return SetScale(state, 1.0, 0, 0);
}

bool PanView(MainWindowState &state, double dx, double dy) {
    if (!state.working.IsValid() || state.scale == 0) return false;
    const ViewCentre before = state.centre;
    const Image &shown = ShownPicture(state);
    state.centre = KeepCentreInPhoto(PanBy(state.centre, state.scale, dx, dy), state.scale, PhotoRoom(state),
                                     shown.Width(), shown.Height());
    // A drag against the photo's edge is held to the same centre, so it costs no rebuild and
    // returns false.
    return !(state.centre == before) && Rebuilt(state);
}

void OffsetFromRoomMiddle(const MainWindowState &state, double x, double y, double &offsetX, double &offsetY) {
    const ViewRoom room = PhotoRoom(state);
    // Placing a picture as large as the room gives the room's own corner. The sizes are held at 0
    // first, as a negative one would become huge when made unsigned.
    const PhotoPosition corner =
        PlacePhoto(state.backBuffer.Width(), state.backBuffer.Height(),
                   {static_cast<uint32_t>(std::max(room.width, 0)), static_cast<uint32_t>(std::max(room.height, 0))});
    offsetX = x - (corner.left + room.width / 2.0);
    offsetY = y - (corner.top + room.height / 2.0);
}

ViewScroll HorizontalScroll(const MainWindowState &state) {
    if (!state.working.IsValid() || state.scale == 0) return {};
    return ScrollOf(state.centre.x, state.scale, ShownPicture(state).Width(), PhotoRoom(state).width);
}

ViewScroll VerticalScroll(const MainWindowState &state) {
    if (!state.working.IsValid() || state.scale == 0) return {};
    return ScrollOf(state.centre.y, state.scale, ShownPicture(state).Height(), PhotoRoom(state).height);
}

bool ScrollViewTo(MainWindowState &state, int x, int y) {
    if (!state.working.IsValid() || state.scale == 0) return false;
    const ViewRoom room = PhotoRoom(state);
    const Image &shown = ShownPicture(state);
    const ViewCentre before = state.centre;
    ViewCentre wanted = before;
    // The reverse of ScrollOf: value 800, room 400 and scale 2 give (800 + 200) / 2 = 500. A way
    // without a scroll bar keeps its centre, since its reading says nothing about the position.
    if (HorizontalScroll(state).needed) wanted.x = (x + room.width / 2.0) / state.scale;
    if (VerticalScroll(state).needed) wanted.y = (y + room.height / 2.0) / state.scale;
    state.centre = KeepCentreInPhoto(wanted, state.scale, room, shown.Width(), shown.Height());
    return !(state.centre == before) && Rebuilt(state);
}
