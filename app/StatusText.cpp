// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusText.h"

#include <cstdio>

// Builds both status texts from one format; snprintf cuts at the buffer's end and always leaves
// room for the closing null.
std::string FormatStatusText(const std::string &path, const Image &photo) {
    char text[kStatusTextLength + 1];
    std::snprintf(text, sizeof text, "%s - %dx%d ", path.c_str(), static_cast<int>(photo.Width()),
                  static_cast<int>(photo.Height()));
    return text;
}

std::string FormatSavedText(const std::string &path, const Image &photo) {
    // The prefix can lengthen a full 255 to 261, hence the second cut.
    return ("Saved " + FormatStatusText(path, photo)).substr(0, kStatusTextLength);
}
