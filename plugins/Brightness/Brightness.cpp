// SPDX-License-Identifier: GPL-3.0-or-later
// Brightness: adds (Amount - 50) * 2 to every channel, so 50 keeps the
// picture, 0 darkens by 100 levels and 100 lightens by 100.
#include <algorithm>

#include "Effects.h"
#include "VelmoraFilter.h"

namespace {
const char *const kParameterNames[] = {"Amount"};
}

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return ParameterNameAt(kParameterNames, index); }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                                         int32_t /* width */, int32_t height, int32_t stride, const int32_t *params,
                                         int32_t count) {
    const PixelRegion region{pixels, height, stride, x0, y0, x1, y1};
    const int32_t amount = std::max(0, SettingOf(params, count));
    // Worked out in 64 bits: a huge setting must not overflow. Beyond 255
    // every channel is white anyway, so the offset stops there.
    const int64_t offset = std::min<int64_t>((static_cast<int64_t>(amount) - 50) * 2, 255);
    OffsetRegion(region, static_cast<int32_t>(offset));
    return 0;
}
