// SPDX-License-Identifier: GPL-3.0-or-later
// DotDraws.h - the numbers the dot step draws, found in bulk.
//
// Pixels take their numbers in turn: a first number r1 each, and a second
// r2 when r1 % 100 > 10. Whether a number asks for a second depends only
// on the number, so which numbers are second draws follows from the
// stream alone: a number is a second draw when the one before it asks for
// one and is not itself a second draw. That rule is worked out for 64
// numbers at once with whole-word arithmetic, and the pixels' numbers are
// then picked out of the stream with a compress instruction.
#pragma once

#include <cstddef>
#include <cstdint>

// Of 64 numbers in stream order (bit i the i-th): which are second draws,
// given which ask for a second draw. `carry` says whether the first is a
// second draw, and on return whether the first of the next 64 is.
uint64_t SecondDraws(uint64_t asks, bool &carry);

// Whether this processor has what DrawDotThresholds needs.
bool CanDrawDotThresholds();

// For `pixelCount` pixels in drawing order, from generator state `state`:
// threshold[k] = r2 % 255 + 1 when pixel k draws a second number r2, and 0
// when it draws one (so the pixel keeps its grey level g exactly when
// threshold > g). `thresholds` must have room for pixelCount + 64 bytes.
// Returns the generator state after the last pixel's draws.
uint32_t DrawDotThresholds(uint32_t state, size_t pixelCount, uint8_t *thresholds);
