// SPDX-License-Identifier: GPL-3.0-or-later
// ViewZoom.h - the view beyond "fit": the scale steps from the fitted size
// up to 800 %, keeping a point of the photo under the pointer while the
// scale changes, and the limits of panning. A scale is shown pixels per
// photo pixel; a centre is the photo point (in photo pixels) shown at the
// middle of the view's room.
#pragma once

#include <cstdint>

constexpr double kLargestScale = 8.0;

struct ViewCentre {
    double x = 0, y = 0;
    bool operator==(const ViewCentre &) const = default;
};

// The room the photo is shown in, in client pixels.
struct ViewRoom {
    int32_t width = 0, height = 0;
};

// The next step above `scale` (at most 800 %), or the scale itself at the top.
double ScaleStepUp(double scale);
// The next step below `scale`; `fitScale` once that step would reach it.
double ScaleStepDown(double scale, double fitScale);

// The centre pulled in so that the view shows no more beyond the photo's
// edges than it must: a photo wider (higher) than the room fills it, a
// narrower one sits in its middle.
ViewCentre KeepCentreInPhoto(ViewCentre centre, double scale, ViewRoom room, uint32_t photoWidth, uint32_t photoHeight);

// The centre after the scale changes from `oldScale` to `newScale` with
// the photo point at `offsetX`, `offsetY` client pixels from the room's
// middle staying where it is (before the pan limits).
ViewCentre ZoomAboutPoint(ViewCentre centre, double oldScale, double newScale, double offsetX, double offsetY);

// The centre after the picture is dragged by `dx`, `dy` client pixels
// (before the pan limits).
ViewCentre PanBy(ViewCentre centre, double scale, double dx, double dy);
