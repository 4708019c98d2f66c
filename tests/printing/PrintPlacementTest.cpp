// SPDX-License-Identifier: GPL-3.0-or-later
// Where the photo goes on the page.
#include <gtest/gtest.h>

#include <ostream>

#include "PrintPlacement.h"

void PrintTo(const PrintPlacement &place, std::ostream *out) {
    *out << place.width << "x" << place.height << " at (" << place.x << ", " << place.y << ")";
}

namespace {

struct PlacementCase {
    const char *what;
    uint32_t photoWidth, photoHeight;
    int32_t pageWidth, pageHeight;
    PrintPlacement expected;  // x, y, width, height
};

const PlacementCase kCases[] = {
    // The single-precision 0.9 makes 4800 x 0.9 come out just below 4320.
    {"wide photo", 2000, 1000, 4800, 6600, {241, 2221, 4319, 2159}},
    {"tall photo: width fit, then height fit", 1000, 4000, 4800, 6600, {1658, 331, 1484, 5939}},
    {"small photo is enlarged", 10, 10, 4800, 6600, {241, 1141, 4319, 4319}},
    {"photo of the page's shape and size", 4800, 6600, 4800, 6600, {241, 331, 4319, 5939}},
    {"photo of the page's shape, smaller", 480, 660, 4800, 6600, {241, 331, 4319, 5939}},
    {"one pixel", 1, 1, 4800, 6600, {241, 1141, 4319, 4319}},
    {"landscape page", 3000, 2000, 6600, 4800, {331, 421, 5939, 3959}},
    // 177 / (177 / 4961) is just below 4961, so the width fit gives 4960 and
    // 4960 x 0.9 truncates to 4463, where 4961 would give 4464.
    {"width fit one pixel short", 177, 177, 4961, 7016, {249, 1277, 4463, 4463}},
    // The width fit makes it 4,800,000,000 high, beyond any 32-bit integer.
    {"very long thin photo", 1, 1000000, 4800, 6600, {2400, 331, 0, 5939}},
};

TEST(PrintPlacementTest, FitsNinetyPercentOfThePrintableAreaCentred) {
    for (const PlacementCase &c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnPage(c.photoWidth, c.photoHeight, c.pageWidth, c.pageHeight), c.expected);
    }
}

}  // namespace
