// SPDX-License-Identifier: GPL-3.0-or-later
// ViewPhotoPixel.h - which pixel of the shown picture the view shows at a
// point of the client area, as the view was last built: the same pixel
// the display picture took there, fitted or zoomed beyond "fit".
#pragma once

#include <cstdint>
#include <optional>

#include "MainWindowState.h"

struct PhotoPixel {
    uint32_t x = 0, y = 0;
    bool operator==(const PhotoPixel &) const = default;
};

// Nothing where no photo is shown (the panel, the frame, the margins) or
// without a photo.
std::optional<PhotoPixel> PhotoPixelAt(const MainWindowState &state, double x, double y);
