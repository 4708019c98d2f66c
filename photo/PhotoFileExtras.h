// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoFileExtras.h - what a photo file holds beyond one 8-bit colour
// picture: more pages or frames, transparency, more than 8 bits a channel.
//
// Velmora edits and saves one 8-bit colour picture, so saving over such a
// file would drop these; the program asks first, and the command-line tool
// refuses, instead of dropping them silently.
#pragma once

#include <string>
#include <vector>

struct PhotoFileExtras {
    int pages = 1;  // pages of a TIFF, frames of a GIF, an animated PNG or WebP
    bool transparency = false;
    int bitsPerChannel = 8;

    bool Any() const { return pages > 1 || transparency || bitsPerChannel > 8; }
};

// The extras of the file at `path`, found from its contents whatever its
// name; none for a file that cannot be read or is in no format with extras.
PhotoFileExtras FindPhotoFileExtras(const std::string &path);

// One plain line per extra, for the question before overwriting, such as
// "its other 2 pages" or "its 16 bits per channel (it would be saved with 8)".
std::vector<std::string> DescribeLostExtras(const PhotoFileExtras &extras);
