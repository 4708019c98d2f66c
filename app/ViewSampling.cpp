// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewSampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Samples a photo by first listing the source column and row for each shown column and row, then
// copying pixel by pixel through those lists. SampleView and SampleScaled differ only in the index
// function that fills the lists. Both functions hold the index inside the photo, so the copying
// loop needs no bounds checks, but they require a photo length above 0.
std::vector<uint32_t> SourceIndices(double centre, double scale, uint32_t count, uint32_t photoLength) {
    std::vector<uint32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) indices[i] = ViewSourceIndex(i, centre, scale, count, photoLength);
    return indices;
}

std::vector<uint32_t> NearestIndices(uint32_t count, uint32_t photoLength) {
    std::vector<uint32_t> indices(count);
    for (uint32_t i = 0; i < count; ++i) indices[i] = ScaledSourceIndex(i, count, photoLength);
    return indices;
}

// Rows are stored bottom-up; this is the row `y` counted from the top.
const uint8_t *RowFromTop(const Image &picture, uint32_t y) {
    // The top row is the last one in memory: with height 4, y 0 is stored row 3. The product is
    // widened to 64 bits before the stride is applied.
    return picture.Pixels() + static_cast<int64_t>(picture.Height() - 1 - y) * picture.Stride();
}

uint8_t *RowFromTop(Image &picture, uint32_t y) {
    return picture.Pixels() + static_cast<int64_t>(picture.Height() - 1 - y) * picture.Stride();
}

// Fills `target` with the source pixels at the given columns and rows
// (both counted from the top left), made the right size first.
bool SamplePixels(const Image &source, const std::vector<uint32_t> &columns, const std::vector<uint32_t> &rows,
                  Image &target) {
    const uint32_t width = static_cast<uint32_t>(columns.size()), height = static_cast<uint32_t>(rows.size());
    // A target that already fits is written over in place, which spares an allocation on each
    // rebuild. The loop below steps 3 bytes per pixel, so another depth calls for a new picture.
    if (target.Width() != width || target.Height() != height || target.BytesPerPixel() != 3 || !target.IsValid())
        target.Create(width, height);
    if (!target.IsValid()) return false;
    const uint32_t sourceBytes = source.BytesPerPixel();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t *from = RowFromTop(source, rows[y]);
        uint8_t *to = RowFromTop(target, y);
        for (uint32_t x = 0; x < width; ++x, to += 3) {
            // The source's own pixel size sets the step, so a source with more than 3 bytes per
            // pixel works too; its further bytes are not copied.
            const uint8_t *pixel = from + static_cast<size_t>(columns[x]) * sourceBytes;
            to[0] = pixel[0];
            to[1] = pixel[1];
            to[2] = pixel[2];
        }
    }
    return true;
}

}  // namespace

uint32_t ViewSourceIndex(uint32_t index, double centre, double scale, uint32_t count, uint32_t photoLength) {
    // The photo position at the view's first edge. With centre 50, scale 2 and count 100 it is 50
    // - 25 = 25; indices 0 and 1 then fall at 25.25 and 25.75, both pixel 25, and index 2 at
    // 26.25, pixel 26.
    const double start = centre - count / (2.0 * scale);
    const double position = std::floor(start + (index + 0.5) / scale);
    // Held in range while still a double, as casting a negative position to unsigned is undefined.
    return static_cast<uint32_t>(std::clamp(position, 0.0, static_cast<double>(photoLength - 1)));
}

// The ratio of the lengths in single precision (as the library works it
// out), the division by it in double precision.
uint32_t ScaledSourceIndex(uint32_t index, uint32_t count, uint32_t photoLength) {
    const double ratio = static_cast<float>(count) / static_cast<float>(photoLength);
    // No half pixel is added here, so index 0 takes pixel 0. For 3 shown of 10 the ratio is about
    // 0.3 and the pixels are 0, 3 and 6. The minimum catches a quotient that rounding pushes past
    // the end.
    return std::min(static_cast<uint32_t>(index / ratio), photoLength - 1);
}

bool SampleView(const Image &source, ViewCentre centre, double scale, uint32_t width, uint32_t height, Image &target) {
    // A length of 0 would wrap in photoLength - 1, and the scale is divided by; `!(scale > 0)`
    // refuses a NaN as well.
    if (!source.IsValid() || source.Width() == 0 || source.Height() == 0 || width == 0 || height == 0 || !(scale > 0))
        return false;
    return SamplePixels(source, SourceIndices(centre.x, scale, width, source.Width()),
                        SourceIndices(centre.y, scale, height, source.Height()), target);
}

bool SampleScaled(const Image &source, uint32_t width, uint32_t height, Image &target) {
    if (!source.IsValid() || source.Width() == 0 || source.Height() == 0 || width == 0 || height == 0) return false;
    return SamplePixels(source, NearestIndices(width, source.Width()), NearestIndices(height, source.Height()), target);
}
