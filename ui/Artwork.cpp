// SPDX-License-Identifier: GPL-3.0-or-later
#include "Artwork.h"

#include <cstdio>

#include "BinaryFile.h"
#include "JgiReader.h"
#include "JgiWriter.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "ProgramFolder.h"

// Finds interface pictures on disk and turns BMP sources into JGI files as they are needed. The
// overloads without folders supply WorkData/ and data/ under the program folder, and
// LoadAndConvert does the reading and writing for all of them. A request at a larger scale first
// checks that a file exists, and otherwise loads the 1x picture and enlarges it with RepeatPixels.
// Success is judged from the picture itself, since LoadAndConvert returns nothing.
void LoadArtwork(Image &picture, const std::string &name) {
    const std::string folder = ProgramFolder();
    LoadAndConvert(picture, name, folder + "WorkData/", folder + "data/");
}

int ArtworkScaleFor(double devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

std::string ArtworkNameAt(const std::string &name, int scale) {
    return scale == 1 ? name : name + "@" + std::to_string(scale) + "x";
}

bool LoadArtworkAt(Image &picture, const std::string &name, int scale) {
    const std::string folder = ProgramFolder();
    return LoadArtworkAt(picture, name, scale, folder + "WorkData/", folder + "data/");
}

bool LoadArtworkAt(Image &picture, const std::string &name, int scale, const std::string &sourceFolder,
                   const std::string &artworkFolder) {
    const std::string scaledName = ArtworkNameAt(name, scale);
    // Looking for the files first keeps LoadAndConvert from reporting an error when only the
    // larger form is absent. True means that this name was tried, not that it could be decoded, so
    // the caller still has to test the picture.
    if (scale == 1 || BinaryFile::Exists(artworkFolder + scaledName + ".jgi") ||
        BinaryFile::Exists(sourceFolder + scaledName + ".bmp")) {
        LoadAndConvert(picture, scaledName, sourceFolder, artworkFolder);
        return true;
    }
    std::fprintf(stderr, "velmora: the artwork %s is missing; using %s drawn %d times as large\n", scaledName.c_str(),
                 name.c_str(), scale);
    // A separate image is needed because RepeatPixels creates its target before it reads the
    // source. If the 1x picture cannot be loaded either, `picture` is left untouched.
    Image single;
    LoadAndConvert(single, name, sourceFolder, artworkFolder);
    if (single.IsValid()) RepeatPixels(single, scale, picture);
    return false;
}

void RepeatPixels(const Image &source, int scale, Image &target) {
    const auto factor = static_cast<uint32_t>(scale);
    target.Create(source.Width() * factor, source.Height() * factor);
    for (uint32_t y = 0; y < target.Height(); ++y)
        for (uint32_t x = 0; x < target.Width(); ++x) {
            // Dividing by the factor maps each block back to one source pixel: at scale 2, target
            // pixel (5, 3) reads source pixel (2, 1). The scale must be at least 1.
            const Colour c = source.ReadPixel(static_cast<int32_t>(x / factor), static_cast<int32_t>(y / factor));
            target.PutPixel(x, y, c.red, c.green, c.blue);
        }
}

void LoadAndConvert(Image &picture, const std::string &name, const std::string &sourceFolder,
                    const std::string &artworkFolder) {
    const std::string sourcePath = sourceFolder + name + ".bmp";
    const std::string artworkPath = artworkFolder + name + ".jgi";
    // An existing JGI file wins even over a newer BMP, so changed artwork appears only after the
    // old JGI file is removed.
    if (BinaryFile::Exists(artworkPath)) {
        ReadJGI(picture, artworkPath);
        return;
    }
    if (!BinaryFile::Exists(sourcePath)) {
        ReportError("LoadAndConvert() failed; src image not available");
        return;
    }
    // A BMP that cannot be decoded must not leave an older picture to be
    // written under this artwork's name.
    if (!LoadPhoto(sourcePath, picture)) return;
    // When the artwork folder cannot be written, the read-back reports it
    // and the picture from the BMP file stays in use for this run.
    WriteJGI(picture, artworkPath, 0);
    ReadJGI(picture, artworkPath);
}
