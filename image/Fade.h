// SPDX-License-Identifier: GPL-3.0-or-later
// Fade.h - mixing a picture back towards another one.
#pragma once

#include <cstdint>

#include "Image.h"

// One channel: own faded towards `other` by `factor`, in double precision,
// truncated and kept within 0..255 (a factor that is not a number gives 0).
// Both forms below use it; the fast form only where its integer
// arithmetic is not known to give the same.
inline uint8_t FadeChannel(uint8_t own, uint8_t other, float factor) {
    const double mixed = (own - other) * static_cast<double>(factor) + other;
    if (!(mixed >= 0.0)) return 0;
    if (mixed >= 255.0) return 255;
    return static_cast<uint8_t>(mixed);
}

// Every colour channel of `target` becomes b + (a - b) * factor, where a is
// its own value and b the value of `other` at the same pixel, truncated and
// kept within 0..255: 1 leaves the target as it is, 0 makes it a copy of
// `other`. A fourth channel of the target is left alone. Pictures of
// different sizes report "FadeImage() failed!" and change nothing.
void FadeImage(Image &target, const Image &other, float factor);
// The same pixel by pixel through the picture's pixel access
// (FadePlain.cpp), the reference the fast form is tested and timed against.
void FadeImagePlain(Image &target, const Image &other, float factor);
