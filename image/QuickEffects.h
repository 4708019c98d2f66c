// SPDX-License-Identifier: GPL-3.0-or-later
// QuickEffects.h - the four effects built into the program's button panel.
//
// They take the arguments of a plug-in's Filter without the settings:
//   (pixels, x0, y0, x1, y1, width, height, stride)
// `pixels` is a 3-byte-per-pixel buffer (blue, green, red) with bottom-up
// rows of `stride` bytes; pixel (x, y), y counted from the top, starts at
// x * 3 + (height - 1 - y) * stride. The rectangle x0 <= x < x1,
// y0 <= y < y1 must lie inside the picture; an empty one changes nothing.
// Row padding is never written. Each pixel changes from its own values
// only (Enhance first measures sums over the rectangle), so the rows are
// walked in memory order; ImagePlainRoutines.h keeps the column-by-column
// forms.
#pragma once

#include <cstdint>

// Automatic levels stretch, moved 40 % of the way into the picture.
void EnhanceRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                   int32_t height, int32_t stride);
// Warm monochrome: red = green = 1.05 x luminance, blue = 0.7 x luminance.
void AgeRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width, int32_t height,
               int32_t stride);
// Every channel 10 darker, not below 0.
void DarkenRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                  int32_t height, int32_t stride);
// Every channel 10 brighter, not above 255.
void BrightenRegion(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                    int32_t height, int32_t stride);

// The luminance of a pixel given as blue, green, red: green weighs 0.3 and
// red 0.59 (single-precision weights), summed in double and truncated, so
// white gives 254.
int32_t LuminanceOf(const uint8_t *blueGreenRed);
