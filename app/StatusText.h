// SPDX-License-Identifier: GPL-3.0-or-later
// StatusText.h - the status line under the photo.
#pragma once

#include <string>

#include "Image.h"

// The status line holds at most this many characters.
constexpr size_t kStatusTextLength = 255;

// "<path> - <width>x<height> ", cut to kStatusTextLength characters. The
// trailing space is there because the status line's last character is not
// drawn.
std::string FormatStatusText(const std::string &path, const Image &photo);

// "Saved <path> - <width>x<height> ", cut the same way: what the Save button wrote.
std::string FormatSavedText(const std::string &path, const Image &photo);
