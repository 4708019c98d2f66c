// SPDX-License-Identifier: GPL-3.0-or-later
// ScatterDots.h - the Pointillism plug-in's dot step: every pixel of the
// rectangle becomes white or its own grey level trunc(0.3 G + 0.59 R +
// 0.11 B) at random. Column by column, each pixel draws a number r1 of
// the plug-in's generator; when r1 % 100 > 10 it draws a second, r2, and
// keeps its grey level if r2 % 255 >= grey. Otherwise it turns white.
#pragma once

#include <cstdint>

#include "PixelRegion.h"

void ScatterDots(const PixelRegion &region);
// The reference form: one NextRandom call per draw, double grey level.
void ScatterDotsPlain(const PixelRegion &region);
