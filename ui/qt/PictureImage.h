// SPDX-License-Identifier: GPL-3.0-or-later
// PictureImage.h - showing an Image through Qt.
#pragma once

#include <QImage>

#include "Image.h"

// Copies the picture (3 or 4 bytes per pixel, bottom-up rows) into
// `target`, top row first, as opaque Format_RGB32. The target is made the
// picture's size only when its size or format differs, so a window that
// shows the same back buffer again and again reuses one QImage.
void CopyPictureInto(const Image &picture, QImage &target);
