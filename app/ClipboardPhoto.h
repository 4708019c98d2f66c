// SPDX-License-Identifier: GPL-3.0-or-later
// ClipboardPhoto.h - pictures to and from the system clipboard.
#pragma once

#include <optional>

#include "Image.h"

// Puts the picture on the clipboard as an image.
void CopyPictureToClipboard(const Image &picture);
// The clipboard's image as a 3-byte picture without a name, or nothing
// when the clipboard holds no image.
std::optional<Image> PictureFromClipboard();
