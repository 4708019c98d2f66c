// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoOrientation.h - turning a picture upright from the orientation its
// file records (the EXIF Orientation tag, 1 to 8).
//
// A camera stores the pixels as the sensor read them and records how they
// are to be shown; these functions make the stored pixels the shown ones,
// exactly (pixels are only moved, never blended).
#pragma once

#include "Image.h"

// The EXIF orientation values, named by how the stored picture is shown.
enum class PhotoOrientation : int {
    Upright = 1,
    MirroredLeftRight = 2,
    HalfTurn = 3,
    MirroredTopBottom = 4,
    Transposed = 5,   // row 0 shown as the left column, column 0 as the top row
    TurnedRight = 6,  // shown turned clockwise by a quarter
    Transversed = 7,  // row 0 shown as the right column, column 0 as the bottom row
    TurnedLeft = 8,   // shown turned counter-clockwise by a quarter
};

// The orientation for a tag value; anything outside 1..8 counts as upright,
// as viewers treat it.
PhotoOrientation OrientationFromTag(long value);

// Moves the pixels of `picture` so that it shows as the orientation says,
// stored upright. False, with the picture exactly as it was, when there is
// no memory for a turned copy.
bool MakeUpright(Image &picture, PhotoOrientation orientation);
