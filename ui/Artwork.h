// SPDX-License-Identifier: GPL-3.0-or-later
// Artwork.h - the pictures of the program's own interface, each known by a
// short name and stored as data/<name>.jgi beside the program. A missing
// JGI file is made once from WorkData/<name>.bmp.
#pragma once

#include <string>
#include <vector>

#include "Image.h"

// Every artwork name the program loads. A name ending in 0 is a button's
// normal face, the same name ending in 1 its second face.
extern const std::vector<std::string> kArtworkNames;

// Loads artwork `name` from the folders WorkData/ and data/ of the program
// folder. The caller tests the picture with IsValid.
void LoadArtwork(Image &picture, const std::string &name);

// Reads artworkFolder + name + ".jgi" when it exists. Otherwise loads
// sourceFolder + name + ".bmp", writes it as an uncompressed JGI file and
// reads that back, so the first run shows what later runs will. With
// neither file, reports "LoadAndConvert() failed; src image not available"
// and leaves the picture as it was. Both folders end in '/'.
void LoadAndConvert(Image &picture, const std::string &name, const std::string &sourceFolder,
                    const std::string &artworkFolder);
