// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFileExtras.h"

#include <gif_lib.h>
#include <tiffio.h>
#include <webp/demux.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// Finds what a photo file holds beyond a single 8-bit picture and puts it into words.
// FindPhotoFileExtras picks a format from the first 12 bytes and hands over to one reader: PNG and
// WebP go on with the stream already open, while TIFF and GIF open the path again through their
// libraries. A reader starts from the default of one page, no transparency and 8 bits, so a file
// it cannot make sense of counts as having no extras. DescribeLostExtras then turns the result
// into lines of text.
uint32_t BigEndian32(const uint8_t *bytes) {
    // Widened before the shift, because a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool StartsWith(const std::array<uint8_t, 12> &head, const char *magic, size_t length) {
    // The length is passed in because the TIFF marks contain a zero byte, where a string
    // comparison would stop. It must not exceed the 12 bytes of `head`.
    return std::memcmp(head.data(), magic, length) == 0;
}

// PNG: the header's sample depth and colour type, a tRNS chunk (transparency
// of palette and grey pictures) and the frame count of an animated PNG.
PhotoFileExtras PngExtras(std::ifstream &file) {
    PhotoFileExtras extras;
    // The format check has read 12 bytes, so this goes back to the first chunk, right after the
    // 8-byte signature.
    file.seekg(8);
    uint8_t chunk[8];
    while (file.read(reinterpret_cast<char *>(chunk), sizeof chunk)) {
        const uint32_t length = BigEndian32(chunk);
        const std::string type(reinterpret_cast<const char *>(chunk + 4), 4);
        // PNG puts tRNS and acTL before the pixel data, so nothing of interest follows the first
        // IDAT.
        if (type == "IDAT" || type == "IEND") break;
        uint8_t data[13] = {};
        if (type == "IHDR" || type == "acTL") {
            if (!file.read(reinterpret_cast<char *>(data), std::min<uint32_t>(length, sizeof data))) break;
            // Skips what did not fit in `data`, to stay in step with the chunks: a length of 13
            // leaves 0 to skip, a length of 20 leaves 7.
            file.seekg(length - std::min<uint32_t>(length, sizeof data), std::ios::cur);
        } else {
            file.seekg(length, std::ios::cur);
        }
        file.seekg(4, std::ios::cur);  // the check sum
        if (type == "IHDR" && length >= 13) {
            // Width and height take the first 8 bytes of IHDR; the depth and the colour type
            // follow. Colour types 4 and 6 are grey and colour with an alpha channel.
            extras.bitsPerChannel = data[8];
            extras.transparency = data[9] == 4 || data[9] == 6;
        } else if (type == "tRNS") {
            extras.transparency = true;
        } else if (type == "acTL" && length >= 8) {
            // The frame count comes first in acTL. Capping it at 2^30 keeps the conversion to int
            // from turning negative.
            extras.pages = static_cast<int>(std::min<uint32_t>(BigEndian32(data), 1u << 30));
        }
    }
    return extras;
}

int IgnoreTiffMessageExt(TIFF *, void *, const char *, const char *, va_list) { return 1; }

// TIFF: the number of directories, and the first one's depth and alpha.
PhotoFileExtras TiffExtras(const std::string &path) {
    PhotoFileExtras extras;
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, IgnoreTiffMessageExt, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreTiffMessageExt, nullptr);
    TIFF *tiff = TIFFOpenExt(path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff) return extras;
    uint16_t bits = 8, extraCount = 0;
    uint16_t *extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    extras.bitsPerChannel = bits;
    // The list of kinds belongs to the TIFF handle, so it is read before TIFFClose. Extra samples
    // that are not alpha do not count as transparency.
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds) && extraKinds)
        for (uint16_t i = 0; i < extraCount; ++i)
            extras.transparency |= extraKinds[i] == EXTRASAMPLE_ASSOCALPHA || extraKinds[i] == EXTRASAMPLE_UNASSALPHA;
    extras.pages = static_cast<int>(TIFFNumberOfDirectories(tiff));
    TIFFClose(tiff);
    return extras;
}

// GIF: the frames, and whether any frame has a transparent colour.
PhotoFileExtras GifExtras(const std::string &path) {
    PhotoFileExtras extras;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return extras;
    // A damaged GIF still counts with the frames read before the error.
    if (DGifSlurp(gif) == GIF_OK || gif->ImageCount > 0) {
        extras.pages = gif->ImageCount;
        for (int frame = 0; frame < gif->ImageCount; ++frame) {
            GraphicsControlBlock control;
            if (DGifSavedExtensionToGCB(gif, frame, &control) == GIF_OK)
                extras.transparency |= control.TransparentColor != NO_TRANSPARENT_COLOR;
        }
    }
    DGifCloseFile(gif, &error);
    return extras;
}

// WebP: the alpha flag and the frames of an animation.
PhotoFileExtras WebpExtras(std::ifstream &file) {
    PhotoFileExtras extras;
    file.seekg(0);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The demuxer points into `bytes` without copying, so `bytes` has to outlive it.
    WebPData data = {reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()};
    WebPDemuxer *demuxer = WebPDemux(&data);
    if (!demuxer) return extras;
    extras.pages = static_cast<int>(WebPDemuxGetI(demuxer, WEBP_FF_FRAME_COUNT));
    extras.transparency = (WebPDemuxGetI(demuxer, WEBP_FF_FORMAT_FLAGS) & ALPHA_FLAG) != 0;
    WebPDemuxDelete(demuxer);
    if (extras.pages < 1) extras.pages = 1;
    return extras;
}

}  // namespace

PhotoFileExtras FindPhotoFileExtras(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, 12> head{};
    if (!file.read(reinterpret_cast<char *>(head.data()), head.size())) return {};
    if (StartsWith(head, "\x89PNG\r\n\x1a\n", 8)) return PngExtras(file);
    if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4)) return TiffExtras(path);
    if (StartsWith(head, "GIF8", 4)) return GifExtras(path);
    if (StartsWith(head, "RIFF", 4) && std::memcmp(head.data() + 8, "WEBP", 4) == 0) return WebpExtras(file);
    return {};
}

std::vector<std::string> DescribeLostExtras(const PhotoFileExtras &extras) {
    std::vector<std::string> lines;
    // The first page is kept, so 3 pages read "its other 2 pages"; 2 pages get a wording in the
    // singular.
    if (extras.pages > 1)
        lines.push_back((extras.pages == 2 ? std::string("its second page")
                                           : "its other " + std::to_string(extras.pages - 1) + " pages") +
                        " (only the first one is kept)");
    if (extras.transparency) lines.push_back("its transparency (transparent parts become white)");
    if (extras.bitsPerChannel > 8)
        lines.push_back("its " + std::to_string(extras.bitsPerChannel) +
                        " bits per channel (it would be saved with 8)");
    return lines;
}
