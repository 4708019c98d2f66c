// SPDX-License-Identifier: GPL-3.0-or-later
// HostAddSetting (tests only): adds the setting to every channel of the
// rectangle, wrapping past 255, so the value the host passed can be read
// back from any pixel and a second application shows as a double step.
// It names one parameter, "Amount".
#include "Effects.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return index == 0 ? "Amount" : nullptr; }

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t,
                                         int32_t height, int32_t stride, const int32_t *params, int32_t count) {
    const int32_t setting = params && count > 0 ? params[0] : 0;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y) {
            uint8_t *pixel = pixels + PixelOffset(x, y, height, stride);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = static_cast<uint8_t>(pixel[channel] + setting);
        }
    return 0;
}
