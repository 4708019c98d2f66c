// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoFixtures.h - photo files made in the tests: small pictures encoded
// as JPEG, PNG or TIFF, with camera metadata written into them by Exiv2,
// and the metadata of a file read back by Exiv2 for checking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

// A picture whose every pixel differs from its neighbours and whose four
// corners differ from each other, so that any turn or mirror shows.
Image MakeCornerPicture(uint32_t width, uint32_t height);

// The picture as a JPEG made by libjpeg at `quality`.
std::vector<uint8_t> EncodeTestJpeg(const Image &picture, int quality);
// The picture as a file of the format of `extension` (".png", ".tif", ".jpg").
std::vector<uint8_t> EncodeTestPhoto(const Image &picture, const std::string &extension);

// The metadata a phone writes, put into a whole photo file by Exiv2.
struct CameraMetadata {
    int orientation = 1;        // 0: no Orientation tag
    bool withThumbnail = true;  // an embedded preview JPEG
    bool withLocation = true;   // a GPS position
    std::vector<uint8_t> icc;   // a colour profile, when not empty
};
// A colour profile of `size` bytes with a valid header (size and signature).
std::vector<uint8_t> MakeTestIccProfile(size_t size);
void WriteCameraMetadata(std::vector<uint8_t> &fileBytes, const CameraMetadata &metadata);

// What Exiv2 reads back from a whole file.
struct MetadataReadBack {
    bool readable = false;
    std::vector<std::pair<std::string, std::string>> exif;  // key, text
    std::vector<std::pair<std::string, std::string>> xmp;
    std::vector<std::pair<std::string, std::string>> iptc;
    std::vector<uint8_t> icc;
    bool hasThumbnail = false;

    // The text of a key, or "" when absent.
    std::string Exif(const std::string &key) const;
    std::string Xmp(const std::string &key) const;
    std::string Iptc(const std::string &key) const;
    bool HasGroup(const std::string &keyStart) const;
};
MetadataReadBack ReadMetadataBack(const std::vector<uint8_t> &fileBytes);

// Files with what a saved photo cannot hold: a TIFF of two 8-bit RGB pages,
// a 16-bit RGB TIFF, and an 8-bit PNG with an alpha channel whose
// transparent pixels hide bright red under them.
void WriteTwoPageTiff(const std::string &path, uint32_t width, uint32_t height);
void WriteSixteenBitTiff(const std::string &path, uint32_t width, uint32_t height);
void WriteRgbaPng(const std::string &path, uint32_t width, uint32_t height);

void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes);
