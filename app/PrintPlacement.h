// SPDX-License-Identifier: GPL-3.0-or-later
// PrintPlacement.h - where the photo goes on the printed page: as large as
// fits in 90 % of the printable area with its proportions kept, centred.
#pragma once

#include <cstdint>

struct PrintPlacement {
    int32_t x = 0, y = 0;           // top-left corner, from the printable area's corner
    int32_t width = 0, height = 0;  // the photo is stretched to this size
    bool operator==(const PrintPlacement &) const = default;
};

// The placement of a photo of photoWidth x photoHeight pixels on a printable
// area of pageWidth x pageHeight device pixels. Small photos are enlarged.
PrintPlacement PlaceOnPage(uint32_t photoWidth, uint32_t photoHeight, int32_t pageWidth, int32_t pageHeight);
