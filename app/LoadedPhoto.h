// SPDX-License-Identifier: GPL-3.0-or-later
// LoadedPhoto.h - a photo read from its file together with the two copies
// a document starts with: the kept original and the undo history's first
// state. Making them where the photo is read (on the thread that reads the
// photo named at start, while the splash shows and the window is made)
// keeps two full-size copies off the way to the first view.
#pragma once

#include <memory>
#include <string>

#include "Image.h"
#include "PhotoFile.h"

struct LoadedPhoto {
    PhotoReading reading;
    // Both hold the pixels of reading.picture; either is left empty when
    // there was no memory for it, and the document then makes it itself.
    Image backup;
    std::shared_ptr<const Image> firstState;
};

// Reads the photo and, when it was read, makes both copies in fresh memory
// (for the first photo of a run, when there is no earlier memory to reuse).
LoadedPhoto LoadPhotoWithCopies(const std::string &path);
