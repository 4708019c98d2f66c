// SPDX-License-Identifier: GPL-3.0-or-later
// RectBlend.h - a colour laid over a rectangle of a picture.
//
// Each colour channel of a covered pixel becomes
//   colour + (old - colour) * opacity / 255   (integer arithmetic),
// so opacity 0 paints the colour and 255 leaves the pixel as it was. The
// rectangle is x0 <= x < x1, y0 <= y < y1, top-down, clipped to the
// picture; a fourth channel is left alone.
#pragma once

#include <cstdint>

#include "Image.h"

// Every pixel of the rectangle.
void FillRectBlend(Image &picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t red, uint8_t green,
                   uint8_t blue, uint8_t opacity);
// Only the rectangle's one-pixel border (x0, x1 - 1, y0, y1 - 1), each
// pixel once.
void FrameRectBlend(Image &picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t red, uint8_t green,
                    uint8_t blue, uint8_t opacity);
