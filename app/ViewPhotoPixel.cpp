// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewPhotoPixel.h"

#include <cmath>

#include "MainWindowView.h"
#include "ViewGeometry.h"
#include "ViewSampling.h"

// Maps a client point back to a photo pixel by finding the display picture's corner, taking the
// column and row within it, and applying the index function that belongs to the view, fitted or
// beyond it. Sizes come from the display picture as built, so the counts match those it was
// sampled with.
std::optional<PhotoPixel> PhotoPixelAt(const MainWindowState &state, double x, double y) {
    const Image &shown = ShownPicture(state), &display = state.display;
    if (!state.working.IsValid() || !display.IsValid() || shown.Width() == 0 || shown.Height() == 0)
        return std::nullopt;
    const PhotoPosition corner =
        PlacePhoto(state.backBuffer.Width(), state.backBuffer.Height(), {display.Width(), display.Height()});
    // Floor, not a cast: half a pixel left of the picture must give column -1, where truncation
    // would give 0.
    const double column = std::floor(x - corner.left), row = std::floor(y - corner.top);
    // Checked as doubles before the casts, and worded so that a NaN is refused too.
    if (!(column >= 0 && row >= 0 && column < display.Width() && row < display.Height())) return std::nullopt;
    const auto i = static_cast<uint32_t>(column), j = static_cast<uint32_t>(row);
    if (state.scale > 0)
        return PhotoPixel{ViewSourceIndex(i, state.centre.x, state.scale, display.Width(), shown.Width()),
                          ViewSourceIndex(j, state.centre.y, state.scale, display.Height(), shown.Height())};
    return PhotoPixel{ScaledSourceIndex(i, display.Width(), shown.Width()),
                      ScaledSourceIndex(j, display.Height(), shown.Height())};
}
