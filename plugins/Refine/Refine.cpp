// Refine: an edge-keeping blur. Each pass draws a channel 7/8 of the way
// towards the mean of its neighbours, but only where it lies within 10
// levels of that mean; Amount / 5 passes.
#include <algorithm>

#include "Effects.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};
constexpr int32_t kSmoothBelow = 10;
const double kPull = 0.875f;

int32_t RefineChannel(int32_t own, int32_t mean) {
    const int32_t difference = own - mean;
    if (difference >= kSmoothBelow || difference <= -kSmoothBelow) return own;
    return static_cast<int32_t>(static_cast<double>(mean - own) * kPull + own);
}

}  // namespace

// One pass. `snapshot` is a scratch buffer of height * stride bytes into
// which the pass first copies the picture, so that every neighbour is read
// as it was before the pass.
void SelectiveBlurRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                         int32_t height, int32_t stride, PictureCopy &snapshot) {
    snapshot.Refresh(pixels);
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(snapshot.Data(), x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] =
                    ClampChannel(RefineChannel(snapshot.Data()[offset + channel], NeighbourMean(sums, channel)));
        }
}

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t width, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const int32_t passes = std::max(0, SettingOf(params, count)) / 5;
    if (passes == 0) return 0;
    // One snapshot buffer, taken before the first pass, serves every pass,
    // so no pass can fail halfway through the passes.
    PictureCopy snapshot(height, stride);
    if (!snapshot.Ok()) return 0;
    for (int32_t pass = 0; pass < passes; ++pass)
        SelectiveBlurRegion(pixels, x0, y0, x1, y1, width, height, stride, snapshot);
    return 0;
}
