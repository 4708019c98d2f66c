// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewGeometry.h"

#include <algorithm>
#include <cmath>

// Works out the photo's shown size, its place in the client area and how far the panel is raised.
// The size is fitted to the width, then to the height, and scaled by the zoom last; PlacePhoto
// centres whatever size it is given. A photo of 4000 x 3000 in a client area of 1240 x 445 with a
// status bar of 20 becomes 1000 x 750, then 500 x 375, and 250 x 187 at zoom 0.5.
DisplaySize FitDisplaySize(int32_t clientWidth, int32_t clientHeight, int32_t statusBarHeight, uint32_t photoWidth,
                           uint32_t photoHeight, float zoom) {
    double width = photoWidth, height = photoHeight;
    const int64_t roomWidth = static_cast<int64_t>(clientWidth) - kHorizontalMargins;
    const int64_t roomHeight = static_cast<int64_t>(clientHeight) - statusBarHeight - kVerticalMargins;
    if (roomWidth < static_cast<int64_t>(width)) {
        const double factor = static_cast<double>(roomWidth) / width;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    // Tests the height as the width pass left it. This pass only shrinks further, so the width
    // still fits.
    if (roomHeight < static_cast<int64_t>(height)) {
        const double factor = static_cast<double>(roomHeight) / height;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    const double scale = static_cast<double>(zoom);
    const double shownWidth = std::trunc(width * scale), shownHeight = std::trunc(height * scale);
    // A client area smaller than the margins gives nothing to show.
    if (shownWidth <= 0 || shownHeight <= 0) return {};
    return {static_cast<uint32_t>(shownWidth), static_cast<uint32_t>(shownHeight)};
}

// For a client area of 1000 x 600 and a picture of 600 x 400, left is 280 / 2 + 120 = 260 and top
// is 150 / 2 + 20 = 95.
PhotoPosition PlacePhoto(uint32_t clientWidth, uint32_t clientHeight, DisplaySize display) {
    const uint32_t left = ((clientWidth - kPanelWidth - display.width) >> 1) + kPanelWidth;
    const uint32_t top = ((clientHeight - kVerticalMargins - display.height) >> 1) + kTopMargin;
    return {static_cast<int32_t>(left), static_cast<int32_t>(top)};
}

uint32_t PanelRise(uint32_t clientHeight, uint32_t statusBarHeight) {
    // Signed, so that a tall client area gives a negative difference, held to 0, instead of
    // wrapping. A room of 500 gives 44.
    const int64_t room = static_cast<int64_t>(clientHeight) - statusBarHeight;
    return static_cast<uint32_t>(std::clamp<int64_t>(kPanelContentBottom - room, 0, kMostPanelRise));
}
