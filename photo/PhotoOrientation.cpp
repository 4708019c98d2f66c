// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoOrientation.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Rotation.h"

namespace {

// Reverses the order of the pixels in every row.
void MirrorLeftRight(Image &picture) {
    const uint32_t width = picture.Width();
    const int bytes = picture.BytesPerPixel();
    for (uint32_t y = 0; y < picture.Height(); ++y) {
        uint8_t *row = picture.Pixels() + picture.OffsetOf(0, y);
        // Swaps whole pixels from both ends, so the order of the bytes within a pixel stays. With
        // a width of 5 it swaps 0 with 4 and 1 with 3, and leaves 2. The width must be at least 1,
        // or `width - 1` wraps round.
        for (uint32_t left = 0, right = width - 1; left < right; ++left, --right)
            std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + right * bytes);
    }
}

// Reverses the order of the rows.
void MirrorTopBottom(Image &picture) {
    // Widened before multiplying, so that a very wide row does not overflow 32 bits.
    const size_t rowBytes = static_cast<size_t>(picture.Width()) * picture.BytesPerPixel();
    for (uint32_t top = 0, bottom = picture.Height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(picture.Pixels() + picture.OffsetOf(0, top),
                         picture.Pixels() + picture.OffsetOf(0, top) + rowBytes,
                         picture.Pixels() + picture.OffsetOf(0, bottom));
}

}  // namespace

PhotoOrientation OrientationFromTag(long value) {
    // Orientation tags run from 1 to 8; a 0 or a 9 counts as upright. The cast relies on the
    // enum's values being the tag numbers.
    if (value < 1 || value > 8) return PhotoOrientation::Upright;
    return static_cast<PhotoOrientation>(value);
}

// The mirrorings work in place and cannot fail; false comes only from a failed quarter turn.
bool MakeUpright(Image &picture, PhotoOrientation orientation) {
    if (!picture.IsValid()) return true;
    switch (orientation) {
        case PhotoOrientation::Upright: return true;
        case PhotoOrientation::MirroredLeftRight: MirrorLeftRight(picture); return true;
        case PhotoOrientation::MirroredTopBottom: MirrorTopBottom(picture); return true;
        case PhotoOrientation::HalfTurn:
            MirrorLeftRight(picture);
            MirrorTopBottom(picture);
            return true;
        case PhotoOrientation::TurnedRight: return TurnRight(picture);
        case PhotoOrientation::TurnedLeft: return TurnLeft(picture);
        // The mirrored quarter turns: the turn first, so that a failed turn
        // leaves the picture as it was.
        case PhotoOrientation::Transposed:
            // For a 3 x 2 picture, the clockwise turn takes pixel (2, 0) to (1, 2) and the
            // mirroring takes it to (0, 2): column and row have changed places.
            if (!TurnRight(picture)) return false;
            MirrorLeftRight(picture);
            return true;
        case PhotoOrientation::Transversed:
            if (!TurnLeft(picture)) return false;
            MirrorLeftRight(picture);
            return true;
    }
    return true;
}
