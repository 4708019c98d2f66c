// SPDX-License-Identifier: GPL-3.0-or-later
// FadeImage pixel by pixel through the picture's pixel access, as a reference.
#include "ImagePlainRoutines.h"
#include "MessageReport.h"

namespace {

uint8_t FadeChannel(uint8_t own, uint8_t other, float factor) {
    const double mixed = (own - other) * static_cast<double>(factor) + other;
    // The callers pass factors from 0 to 1; anything else is kept in range
    // (a factor that is not a number gives 0).
    if (!(mixed >= 0.0)) return 0;
    if (mixed >= 255.0) return 255;
    return static_cast<uint8_t>(mixed);
}

}  // namespace

void FadeImagePlain(Image &target, const Image &other, float factor) {
    if (target.Width() != other.Width() || target.Height() != other.Height()) {
        ReportError("FadeImage() failed!");
        return;
    }
    for (uint32_t x = 0; x < target.Width(); ++x)
        for (uint32_t y = 0; y < target.Height(); ++y) {
            const Colour a = target.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            const Colour b = other.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            target.PutPixel(x, y, FadeChannel(a.red, b.red, factor), FadeChannel(a.green, b.green, factor),
                            FadeChannel(a.blue, b.blue, factor));
        }
}
