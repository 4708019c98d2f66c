// SPDX-License-Identifier: GPL-3.0-or-later
// Rotation.h - quarter turns of a picture.
//
// A picture of W x H becomes H x W with 3 bytes per pixel (a fourth
// channel is dropped). A picture without pixels is left
// alone and counts as turned. When there is no memory for the turned
// picture the result is false and the picture is exactly as it was.
#pragma once

#include "Image.h"

// Counter-clockwise: the top-right corner becomes the top-left corner.
bool TurnLeft(Image &picture);
// Clockwise: the bottom-left corner becomes the top-left corner.
bool TurnRight(Image &picture);

// The same turns pixel by pixel (RotationPlain.cpp), the reference the
// fast forms are tested and timed against.
bool TurnLeftPlain(Image &picture);
bool TurnRightPlain(Image &picture);
