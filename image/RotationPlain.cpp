// SPDX-License-Identifier: GPL-3.0-or-later
// The quarter turns pixel by pixel, x outer and y inner, as references.
#include <cstring>
#include <utility>

#include "Rotation.h"

namespace {

enum class Turn { Left, Right };

// Builds the turned picture beside the source and only then replaces the
// source, so a failed allocation leaves the source untouched.
bool TurnQuarterPlain(Image &picture, Turn turn) {
    if (!picture.IsValid()) return true;
    const uint32_t width = picture.Width(), height = picture.Height();
    Image turned;
    turned.Create(height, width);
    if (!turned.IsValid()) return false;
    const uint8_t *source = picture.Pixels();
    uint8_t *target = turned.Pixels();
    // The result's pixel (u, v) is the source's (W - 1 - v, u) turning left
    // and (v, H - 1 - u) turning right.
    for (uint32_t v = 0; v < width; ++v)
        for (uint32_t u = 0; u < height; ++u) {
            const size_t from =
                turn == Turn::Left ? picture.OffsetOf(width - 1 - v, u) : picture.OffsetOf(v, height - 1 - u);
            std::memcpy(target + turned.OffsetOf(u, v), source + from, 3);
        }
    picture = std::move(turned);
    return true;
}

}  // namespace

bool TurnLeftPlain(Image &picture) { return TurnQuarterPlain(picture, Turn::Left); }

bool TurnRightPlain(Image &picture) { return TurnQuarterPlain(picture, Turn::Right); }
