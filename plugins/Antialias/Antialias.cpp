// SPDX-License-Identifier: GPL-3.0-or-later
// Antialias: a channel that differs from the mean of its neighbours by more
// than a threshold moves halfway towards that mean. A higher Amount lowers
// the threshold (255 - Amount * 2.25), so more of the picture is softened.
#include "Effects.h"
#include "OutlierBlendRegion.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

// 255 - Amount * 2.25 (the product truncated and at least 1). Worked out
// in 64 bits so that no setting overflows.
int64_t ThresholdFor(int32_t amount) {
    const int64_t step = static_cast<int64_t>(static_cast<double>(amount) * static_cast<double>(2.25f));
    return 255 - (step < 1 ? 1 : step);
}

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    OutlierBlendRegion(region, ThresholdFor(SettingOf(params, count)));
    return 0;
}
