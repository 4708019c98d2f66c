// PhotoFormat.h - which format a photo file is in: from its first bytes
// when loading, from the file name's extension when saving.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class PhotoFormat { Other, Jpeg, Png, Tiff, Gif, WebP, Heif, Bmp, Pnm, Avif };

// The format the bytes start with; Other for anything not decoded in this
// process. (HEIC and AVIF files both answer Heif.)
PhotoFormat FormatOfBytes(const uint8_t *bytes, size_t size);

// The format written for a file name's extension (any letter case); Other
// where the photo library writes it, or nothing does.
PhotoFormat FormatForSaving(const std::string &path);
