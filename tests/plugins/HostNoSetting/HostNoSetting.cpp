// SPDX-License-Identifier: GPL-3.0-or-later
// HostNoSetting (tests only): no Properties. Inverts the rectangle when the
// host passes no setting (null, 0), as it must; anything else blackens it.
#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                                         int32_t height, int32_t stride, const int32_t *params, int32_t count) {
    const bool noSetting = params == nullptr && count == 0;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = noSetting ? static_cast<uint8_t>(255 - pixel[channel]) : 0;
        }
    return 0;
}
