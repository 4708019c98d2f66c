// SPDX-License-Identifier: GPL-3.0-or-later
// ImagePlainRoutines.h - the program's own per-pixel effects written
// literally, pixel by pixel in the defined loop order, kept as the
// references that the fast forms are tested and timed against. Each does
// exactly what the routine of the same name without "Plain" does.
#pragma once

#include <cstdint>

#include "Image.h"

void EnhanceRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                        int32_t height, int32_t stride);
void AgeRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                    int32_t height, int32_t stride);
void DarkenRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                       int32_t height, int32_t stride);
void BrightenRegionPlain(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                         int32_t height, int32_t stride);

void FadeImagePlain(Image &target, const Image &other, float factor);

bool TurnLeftPlain(Image &picture);
bool TurnRightPlain(Image &picture);
