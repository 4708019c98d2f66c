// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewSample.h"

#include <algorithm>
#include <cmath>

namespace {

// The size a picture takes when shrunk in proportion to fit the square:
// the width first, then the height, each step truncated as the picture
// fitting of Image does it. A side never shrinks below one pixel, so that
// a long thin picture still has a sample.
void FitSize(double &width, double &height) {
    const double largest = kLargestPreviewSide;
    // ChooseSampleArea calls this only when at least one side is below the limit, so at most one
    // of the two shrinking steps applies. With the limit at 210, a 420 x 105 picture is halved to
    // 210 x 52, the 52.5 being truncated.
    if (width > largest) {
        const double factor = largest / width;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    if (height > largest) {
        const double factor = largest / height;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    width = std::max(width, 1.0);
    height = std::max(height, 1.0);
}

}  // namespace

SampleArea ChooseSampleArea(uint32_t pictureWidth, uint32_t pictureHeight) {
    double width = kLargestPreviewSide, height = kLargestPreviewSide;
    // When both sides reach the limit the sample is the full square; otherwise it takes the
    // picture's own proportions.
    if (pictureWidth < kLargestPreviewSide || pictureHeight < kLargestPreviewSide) {
        width = pictureWidth;
        height = pictureHeight;
        FitSize(width, height);
    }
    const auto sampleWidth = static_cast<uint32_t>(width), sampleHeight = static_cast<uint32_t>(height);
    // The area is centred: a 640 x 480 picture gives a 210 x 210 sample at left 215, top 135. As
    // the sample is no larger than a picture of at least one pixel each way, the unsigned
    // subtractions do not wrap.
    return {(pictureWidth - sampleWidth) / 2, (pictureHeight - sampleHeight) / 2, sampleWidth, sampleHeight};
}

bool TakeSample(const Image &working, Image &sample) {
    if (!working.IsValid()) return false;
    return TakeSampleOf(working, ChooseSampleArea(working.Width(), working.Height()), sample);
}

SampleArea MovedSampleArea(const SampleArea &area, int64_t dx, int64_t dy, uint32_t pictureWidth,
                           uint32_t pictureHeight) {
    // The comparison comes before the unsigned subtraction, so an area larger than the picture
    // gets a limit of 0 instead of a wrapped, huge one.
    const int64_t maxLeft = pictureWidth > area.width ? pictureWidth - area.width : 0;
    const int64_t maxTop = pictureHeight > area.height ? pictureHeight - area.height : 0;
    SampleArea moved = area;
    // The sum is signed and 64 bits wide, so a move past the left edge is seen as negative: left
    // 10 moved by -30 gives -20, which is clamped to 0.
    moved.left = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{area.left} + dx, 0, maxLeft));
    moved.top = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{area.top} + dy, 0, maxTop));
    return moved;
}

SampleArea CentredSampleArea(const SampleArea &area, int64_t x, int64_t y, uint32_t pictureWidth,
                             uint32_t pictureHeight) {
    const int64_t left = x - area.width / 2, top = y - area.height / 2;
    // The wanted corner is turned into a move from the present one, so the edge limits are kept in
    // MovedSampleArea alone. For a 210-wide area at left 215 centred on x = 300, the wanted left
    // is 195 and the move is -20.
    return MovedSampleArea(area, left - area.left, top - area.top, pictureWidth, pictureHeight);
}

bool TakeSampleOf(const Image &working, const SampleArea &area, Image &sample) {
    if (!working.IsValid()) return false;
    // Drawing goes into a local picture, so the caller's sample is replaced only on success and
    // keeps its old contents when this returns false.
    Image taken;
    taken.Create(area.width, area.height);
    if (!taken.IsValid()) return false;
    working.DrawRegionInto(0, 0, static_cast<int32_t>(area.left), static_cast<int32_t>(area.top),
                           static_cast<int32_t>(area.width), static_cast<int32_t>(area.height), taken);
    sample = std::move(taken);
    return true;
}
