// Antialias: a channel that differs from the mean of its neighbours by more
// than a threshold moves halfway towards that mean. A higher Amount lowers
// the threshold (255 - Amount * 2.25), so more of the picture is softened.
#include "Effects.h"
#include "Neighbourhood.h"
#include "PictureCopy.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

// 255 - Amount * 2.25 (the product truncated and at least 1). Worked out
// in 64 bits so that no setting overflows.
int64_t ThresholdFor(int32_t amount) {
    const int64_t step = static_cast<int64_t>(static_cast<double>(amount) * static_cast<double>(2.25f));
    return 255 - (step < 1 ? 1 : step);
}

int32_t BlendOutlier(int32_t own, int32_t mean, int64_t threshold) {
    const int64_t difference = own > mean ? own - mean : mean - own;
    if (difference <= threshold) return own;
    return static_cast<int32_t>(static_cast<double>(mean - own) * 0.5 + own);
}

}  // namespace

// Returns false, with the picture untouched, when the snapshot cannot be
// allocated.
bool OutlierBlendRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                        int32_t height, int32_t stride, int64_t threshold) {
    PictureCopy snapshot(pixels, height, stride);
    if (!snapshot.Ok()) return false;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            const NeighbourSums sums = SumNeighbours(snapshot.Data(), x, y, x0, y0, x1, y1, height, stride);
            if (sums.count == 0) continue;
            const size_t offset = PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixels[offset + channel] = ClampChannel(
                    BlendOutlier(snapshot.Data()[offset + channel], NeighbourMean(sums, channel), threshold));
        }
    return true;
}

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t width, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    OutlierBlendRegion(pixels, x0, y0, x1, y1, width, height, stride, ThresholdFor(SettingOf(params, count)));
    return 0;
}
