// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPlacement.h"

#include <cmath>

namespace {

// Not 0.9: the single-precision value, which makes 4800 x 0.9 come out
// just below 4320.
constexpr double kShrink = static_cast<double>(0.9f);

int32_t Centre(int32_t pageSize, int32_t photoSize) { return pageSize / 2 - (photoSize >> 1); }

}  // namespace

// The sizes stay doubles (whole numbers after each truncation) until they
// fit the page, so a very long, thin photo cannot overflow an integer on
// the way.
PrintPlacement PlaceOnPage(uint32_t photoWidth, uint32_t photoHeight, int32_t pageWidth, int32_t pageHeight) {
    // The width fit may round down, leaving the width one pixel short of the page.
    double scale = static_cast<double>(photoWidth) / pageWidth;
    double width = std::trunc(photoWidth / scale);
    double height = std::trunc(photoHeight / scale);
    if (height > pageHeight) {
        scale = height / pageHeight;
        height = std::trunc(height / scale);
        width = std::trunc(width / scale);
    }
    PrintPlacement placement;
    placement.width = static_cast<int32_t>(width * kShrink);
    placement.height = static_cast<int32_t>(height * kShrink);
    placement.x = Centre(pageWidth, placement.width);
    placement.y = Centre(pageHeight, placement.height);
    return placement;
}
