#include "Artwork.h"

#include "BinaryFile.h"
#include "JgiReader.h"
#include "JgiWriter.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "ProgramFolder.h"

void LoadArtwork(Image &picture, const std::string &name) {
    const std::string folder = ProgramFolder();
    LoadAndConvert(picture, name, folder + "WorkData/", folder + "data/");
}

void LoadAndConvert(Image &picture, const std::string &name, const std::string &sourceFolder,
                    const std::string &artworkFolder) {
    const std::string sourcePath = sourceFolder + name + ".bmp";
    const std::string artworkPath = artworkFolder + name + ".jgi";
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
