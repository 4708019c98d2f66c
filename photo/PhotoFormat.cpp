// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFormat.h"

#include <cctype>
#include <cstring>

namespace {

// Names a photo's format in two independent ways: by comparing the first bytes with known marks,
// for loading, and by the lower-cased extension, for saving. Both end in Other when nothing
// matches. The two answers differ for AVIF, which is Heif by its bytes but Avif by its extension.
bool StartsWith(const uint8_t *bytes, size_t size, const char *magic, size_t length, size_t at = 0) {
    // The size is tested first, so a file shorter than the mark is a plain mismatch and is not
    // read past its end.
    return size >= at + length && std::memcmp(bytes + at, magic, length) == 0;
}

// An ISO base media file whose brand is one of the still-image brands of
// HEIF (HEIC and AVIF).
bool IsHeif(const uint8_t *bytes, size_t size) {
    // The brand takes bytes 8 to 11, hence at least 12 bytes before the comparisons below.
    if (!StartsWith(bytes, size, "ftyp", 4, 4) || size < 12) return false;
    static const char *const brands[] = {"heic", "heix", "heim", "heis", "hevc",
                                         "hevx", "mif1", "msf1", "avif", "avis"};
    for (const char *brand : brands)
        if (std::memcmp(bytes + 8, brand, 4) == 0) return true;
    return false;
}

// "P1" to "P6" followed by white space.
bool IsPnm(const uint8_t *bytes, size_t size) {
    // The white space keeps text such as "P3x" from passing as a picture; "P7" is outside the
    // range.
    return size >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' && std::isspace(bytes[2]);
}

std::string LowerExtension(const std::string &path) {
    const size_t slash = path.rfind('/'), dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "trip.2/scan" has no extension. A name
    // ending in a dot gives an empty one too.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values, which a plain char outside ASCII can have.
    for (char &c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

PhotoFormat FormatOfBytes(const uint8_t *bytes, size_t size) {
    if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return PhotoFormat::Jpeg;
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1A\n", 8)) return PhotoFormat::Png;
    if (StartsWith(bytes, size, "II*\0", 4) || StartsWith(bytes, size, "MM\0*", 4)) return PhotoFormat::Tiff;
    if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) return PhotoFormat::Gif;
    if (StartsWith(bytes, size, "RIFF", 4) && StartsWith(bytes, size, "WEBP", 4, 8)) return PhotoFormat::WebP;
    if (IsHeif(bytes, size)) return PhotoFormat::Heif;
    if (StartsWith(bytes, size, "BM", 2)) return PhotoFormat::Bmp;
    if (IsPnm(bytes, size)) return PhotoFormat::Pnm;
    return PhotoFormat::Other;
}

PhotoFormat FormatForSaving(const std::string &path) {
    const std::string extension = LowerExtension(path);
    if (extension == "jpg" || extension == "jpeg" || extension == "jpe") return PhotoFormat::Jpeg;
    if (extension == "png") return PhotoFormat::Png;
    if (extension == "tif" || extension == "tiff") return PhotoFormat::Tiff;
    if (extension == "bmp") return PhotoFormat::Bmp;
    if (extension == "webp") return PhotoFormat::WebP;
    if (extension == "avif") return PhotoFormat::Avif;
    return PhotoFormat::Other;
}
