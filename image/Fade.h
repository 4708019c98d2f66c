// SPDX-License-Identifier: GPL-3.0-or-later
// Fade.h - mixing a picture back towards another one.
#pragma once

#include "Image.h"

// Every colour channel of `target` becomes b + (a - b) * factor, where a is
// its own value and b the value of `other` at the same pixel, truncated and
// kept within 0..255: 1 leaves the target as it is, 0 makes it a copy of
// `other`. A fourth channel of the target is left alone. Pictures of
// different sizes report "FadeImage() failed!" and change nothing.
void FadeImage(Image &target, const Image &other, float factor);
