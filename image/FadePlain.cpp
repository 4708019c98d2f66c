// SPDX-License-Identifier: GPL-3.0-or-later
// FadeImage pixel by pixel through the picture's pixel access, as a reference.
#include "Fade.h"
#include "MessageReport.h"

// Walks the target column by column, reads the same pixel from both pictures and writes the three
// blended channels back; pictures whose sizes differ are turned away before the first write.
void FadeImagePlain(Image &target, const Image &other, float factor) {
    if (target.Width() != other.Width() || target.Height() != other.Height()) {
        ReportError("FadeImage() failed!");
        return;
    }
    for (uint32_t x = 0; x < target.Width(); ++x)
        for (uint32_t y = 0; y < target.Height(); ++y) {
            const Colour a = target.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            const Colour b = other.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // PutPixel sets three bytes only, so the fourth byte of a 4-byte target survives.
            target.PutPixel(x, y, FadeChannel(a.red, b.red, factor), FadeChannel(a.green, b.green, factor),
                            FadeChannel(a.blue, b.blue, factor));
        }
}
