// SPDX-License-Identifier: GPL-3.0-or-later
// ScatterDots.h - the Pointillism plug-in's dot step: every pixel of the
// rectangle becomes white or its own grey level trunc(0.3 G + 0.59 R +
// 0.11 B) at random. Column by column, each pixel draws a number r1 of
// the plug-in's generator; when r1 % 100 > 10 it draws a second, r2, and
// keeps its grey level if r2 % 255 >= grey. Otherwise it turns white.
#pragma once

#include <cstdint>

void ScatterDots(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height,
                 int32_t stride);
// The reference form: one NextRandom call per draw, double grey level.
void ScatterDotsPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t height,
                      int32_t stride);
