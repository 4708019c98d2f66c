// SPDX-License-Identifier: GPL-3.0-or-later
// Saturation: moves every pixel towards its own grey level by Amount
// percent; 0 keeps the colours, 100 turns the picture grey.
#include <algorithm>

#include "Effects.h"
#include "SaturationRegion.h"
#include "VelmoraFilter.h"

namespace {

const char *const kParameterNames[] = {"Amount"};

}  // namespace

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t amount = std::max(0, SettingOf(params, count));
    const float factor = static_cast<float>(static_cast<double>(amount) * static_cast<double>(0.01f));
    SaturationRegion(region, factor);
    return 0;
}
