// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewZoom.h"

#include <algorithm>
#include <iterator>

namespace {

// Steps the scale along a fixed table and moves the view's centre for zooming and panning, all
// without touching any state. The table must stay in rising order: stepping up takes the first
// larger entry, stepping down the last smaller one.
constexpr double kSteps[] = {0.05, 0.0625,  0.08, 0.1, 0.125, 1.0 / 6, 0.2, 0.25, 1.0 / 3,
                             0.5,  2.0 / 3, 1.0,  1.5, 2.0,   3.0,     4.0, 6.0,  kLargestScale};
// Scales this close count as the same step, so rounding never stalls a step.
constexpr double kSameStep = 1.0 + 1e-6;

double KeepAxis(double centre, double scale, int32_t room, uint32_t photo) {
    const double half = room / (2.0 * scale);
    // A photo smaller than the room is centred. This also keeps the clamp's bounds in order: room
    // 400 at scale 2 gives half 100, so a photo of 1000 allows 100 to 900.
    if (photo <= 2 * half) return photo / 2.0;
    return std::clamp(centre, half, photo - half);
}

}  // namespace

double ScaleStepUp(double scale) {
    for (double step : kSteps)
        if (step > scale * kSameStep) return step;
    return std::min(scale, kLargestScale);
}

double ScaleStepDown(double scale, double fitScale) {
    // From 0.3 the next step is 0.25, but a fit of 0.27 stops it at 0.27.
    for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step)
        if (*step * kSameStep < scale) return std::max(*step, fitScale);
    return fitScale;
}

ViewCentre KeepCentreInPhoto(ViewCentre centre, double scale, ViewRoom room, uint32_t photoWidth,
                             uint32_t photoHeight) {
    return {KeepAxis(centre.x, scale, room.width, photoWidth), KeepAxis(centre.y, scale, room.height, photoHeight)};
}

ViewCentre ZoomAboutPoint(ViewCentre centre, double oldScale, double newScale, double offsetX, double offsetY) {
    // Finds the photo point under the offset, then the centre that puts it back there: centre 100,
    // offset 50, scale 1 to 2 gives point 150 and centre 125.
    const double pointX = centre.x + offsetX / oldScale, pointY = centre.y + offsetY / oldScale;
    return {pointX - offsetX / newScale, pointY - offsetY / newScale};
}

ViewCentre PanBy(ViewCentre centre, double scale, double dx, double dy) {
    // Subtracted so that the picture follows the drag: 10 pixels right at scale 2 moves the centre
    // 5 left. The caller holds the result inside the photo.
    return {centre.x - dx / scale, centre.y - dy / scale};
}
