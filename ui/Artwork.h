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

// Every picture also comes at twice the size, drawn for screens with two
// device pixels to the interface pixel, as "<name>@2x". The set a window
// uses: 1 up to a device pixel ratio of 1, else 2 (drawn down by the
// window at ratios between 1 and 2, which stays sharper than drawing the
// 1x set up).
int ArtworkScaleFor(double devicePixelRatio);
// The name of artwork `name` at `scale` (1 or 2): "strip", "strip@2x".
std::string ArtworkNameAt(const std::string &name, int scale);

// Loads artwork `name` at `scale` from the program folder. When the 2x form
// is missing, a line on standard error says so and the 1x picture is
// loaded with each pixel doubled, so that the picture still has the size
// the window expects; false then.
bool LoadArtworkAt(Image &picture, const std::string &name, int scale);
bool LoadArtworkAt(Image &picture, const std::string &name, int scale, const std::string &sourceFolder,
                   const std::string &artworkFolder);

// `target` becomes `source` with every pixel repeated `scale` times across
// and down (3 bytes per pixel).
void RepeatPixels(const Image &source, int scale, Image &target);

// Reads artworkFolder + name + ".jgi" when it exists. Otherwise loads
// sourceFolder + name + ".bmp", writes it as an uncompressed JGI file and
// reads that back, so the first run shows what later runs will. With
// neither file, reports "LoadAndConvert() failed; src image not available"
// and leaves the picture as it was. Both folders end in '/'.
void LoadAndConvert(Image &picture, const std::string &name, const std::string &sourceFolder,
                    const std::string &artworkFolder);
