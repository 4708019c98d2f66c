// BMP, Velmora's own small codec: version 3 to 5 headers, uncompressed
// 24- and 32-bit pixels and 1-, 4- and 8-bit palettes, every field checked
// against the file's size before use. Other kinds (16-bit, run-length
// coded, OS/2 headers) stay with the photo library. Saving writes the
// plain 24-bit form, bottom row first, as the photo library did.
#include <cstring>
#include <vector>

#include "PhotoCodecs.h"
#include "PhotoSize.h"

namespace {

// Decoding runs in two stages: the headers are checked and boiled down to a layout of sizes,
// offsets and palette, then each file row is expanded into the picture's blue, green, red bytes.
// The row stage does no bounds checks of its own and relies on the layout stage having proved that
// palette and pixels lie inside the buffer. Encoding goes the other way, a fixed 54-byte header
// followed by padded rows. Numbers are assembled and split byte by byte, lowest first, so the
// machine's byte order and alignment do not matter.
constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kUncompressed = 0, kBitFields = 3;

// The top byte is made unsigned before shifting, since 128 or more shifted by 24 does not fit a
// signed int.
uint32_t Read32(const uint8_t *at) { return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24; }
uint16_t Read16(const uint8_t *at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

void Put32(uint8_t *at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t *at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Complete only when ReadLayout returns Done. The height is stored positive, with its sign kept in
// topRowFirst; the palette stays empty for 24 and 32 bits.
struct BmpLayout {
    uint32_t width = 0, height = 0;
    bool topRowFirst = false;
    uint16_t bitsPerPixel = 0;
    size_t pixelsAt = 0, rowBytes = 0;
    std::vector<uint8_t> palette;  // blue, green, red per entry
};

// 32-bit pixels with bit fields are taken only in the usual blue, green,
// red, spare byte order.
bool UsualMasks(const uint8_t *masks) {
    // Masks are stored low byte first, so 0x00FF0000 for red means the third byte of a pixel. Blue
    // is then the first, which lets ReadRow copy three bytes unchanged.
    return Read32(masks) == 0x00FF0000 && Read32(masks + 4) == 0x0000FF00 && Read32(masks + 8) == 0x000000FF;
}

// NotHandled marks a kind of BMP this codec does not take and sets no message; Failed marks one
// that is damaged or refused.
DecodeResult ReadLayout(const uint8_t *bytes, size_t size, BmpLayout &layout, std::string &error) {
    if (size < kFileHeaderBytes + 16) {
        error = "The BMP file is cut off.";
        return DecodeResult::Failed;
    }
    const uint32_t headerBytes = Read32(bytes + 14);
    if (headerBytes != 40 && headerBytes != 52 && headerBytes != 56 && headerBytes != 108 && headerBytes != 124)
        return DecodeResult::NotHandled;
    if (size < kFileHeaderBytes + headerBytes) {
        error = "The BMP file is cut off.";
        return DecodeResult::Failed;
    }
    const uint8_t *header = bytes + kFileHeaderBytes;
    // The cast to int32_t keeps the sign, and 64 bits leave room to negate even the lowest height,
    // -2147483648.
    const int64_t width = static_cast<int32_t>(Read32(header + 4));
    const int64_t height = static_cast<int32_t>(Read32(header + 8));
    layout.bitsPerPixel = Read16(header + 14);
    const uint32_t compression = Read32(header + 16);
    const uint32_t coloursUsed = Read32(header + 32);
    size_t afterHeader = kFileHeaderBytes + headerBytes;
    const uint16_t bits = layout.bitsPerPixel;
    if (compression == kBitFields && bits == 32) {
        // Headers of 52 bytes or more contain the masks; after a 40-byte header they follow as 12
        // extra bytes, which push the palette position back. The size check must come before
        // UsualMasks reads them.
        const uint8_t *masks = headerBytes >= 52 ? header + 40 : bytes + afterHeader;
        if (headerBytes < 52) afterHeader += 12;
        if (afterHeader > size) {
            error = "The BMP file is cut off.";
            return DecodeResult::Failed;
        }
        if (!UsualMasks(masks)) return DecodeResult::NotHandled;
    } else if (compression != kUncompressed || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        return DecodeResult::NotHandled;
    }
    if (width <= 0 || height == 0) {
        error = "The BMP file gives an impossible picture size.";
        return DecodeResult::Failed;
    }
    if (!CheckPhotoSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height < 0 ? -height : height), error))
        return DecodeResult::Failed;
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height < 0 ? -height : height);
    layout.topRowFirst = height < 0;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    layout.rowBytes = (static_cast<size_t>(layout.width) * bits + 31) / 32 * 4;
    layout.pixelsAt = Read32(bytes + 10);
    if (bits <= 8) {
        // A count of zero, or one too large for the bit depth, means the full palette: 20 colours
        // at 4 bits become 16.
        const size_t entries = coloursUsed != 0 && coloursUsed < (1u << bits) ? coloursUsed : (size_t{1} << bits);
        if (afterHeader + entries * 4 > size) {
            error = "The BMP file is cut off.";
            return DecodeResult::Failed;
        }
        // Sized for every index the bits can express, so ReadRow needs no check on an index.
        layout.palette.assign(size_t{1} << bits << 2, 0);  // indices past the palette read black
        for (size_t i = 0; i < entries; ++i) std::memcpy(&layout.palette[i * 4], bytes + afterHeader + i * 4, 3);
    }
    // The offset is tested first so that the subtraction cannot wrap below zero.
    if (layout.pixelsAt > size || layout.rowBytes * layout.height > size - layout.pixelsAt) {
        error = "The BMP file is cut off.";
        return DecodeResult::Failed;
    }
    return DecodeResult::Done;
}

void ReadRow(const BmpLayout &layout, const uint8_t *from, uint8_t *to) {
    const uint32_t width = layout.width;
    switch (layout.bitsPerPixel) {
        case 24: std::memcpy(to, from, static_cast<size_t>(width) * 3); return;
        case 32:
            for (uint32_t x = 0; x < width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
            return;
        default: {
            const int bits = layout.bitsPerPixel, perByte = 8 / bits, mask = (1 << bits) - 1;
            for (uint32_t x = 0; x < width; ++x, to += 3) {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0; at 1 bit, x = 10 reads byte 1 shifted by 5.
                const int shift = 8 - bits * (static_cast<int>(x % perByte) + 1);
                const int index = (from[x / perByte] >> shift) & mask;
                std::memcpy(to, &layout.palette[static_cast<size_t>(index) * 4], 3);
            }
        }
    }
}

}  // namespace

// The picture is left untouched until the layout has passed every check.
DecodeResult DecodeBmp(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    BmpLayout layout;
    const DecodeResult result = ReadLayout(bytes, size, layout, error);
    if (result != DecodeResult::Done) return result;
    picture.Create(layout.width, layout.height);
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    for (uint32_t row = 0; row < layout.height; ++row) {
        // In a bottom-up file of 3 rows, file row 0 lands at y = 2.
        const uint32_t y = layout.topRowFirst ? row : layout.height - 1 - row;
        ReadRow(layout, bytes + layout.pixelsAt + row * layout.rowBytes, picture.Pixels() + picture.OffsetOf(0, y));
    }
    return DecodeResult::Done;
}

// The stream stays open and unflushed, so true means only that fwrite accepted all bytes. After a
// failure part of the file may already be written.
bool EncodeBmp(const Image &picture, FILE *stream, std::string &error) {
    const size_t rowBytes = static_cast<size_t>(Image::StrideFor(picture.Width(), 3));
    const uint64_t fileBytes = 54 + static_cast<uint64_t>(rowBytes) * picture.Height();
    uint8_t header[54] = {'B', 'M'};
    // A total too large for the 32-bit field is stored as 0.
    Put32(header + 2, fileBytes > UINT32_MAX ? 0 : static_cast<uint32_t>(fileBytes));
    Put32(header + 10, 54);
    Put32(header + 14, 40);
    Put32(header + 18, picture.Width());
    // A positive height declares the bottom row first, matching the loop below.
    Put32(header + 22, picture.Height());
    Put16(header + 26, 1);
    Put16(header + 28, 24);
    Put32(header + 34, static_cast<uint32_t>(fileBytes - 54));
    bool written = std::fwrite(header, 1, sizeof header, stream) == sizeof header;
    std::vector<uint8_t> row(rowBytes, 0);
    // The picture's memory is already in the file's order, bottom row first.
    for (uint32_t y = picture.Height(); written && y-- > 0;) {
        const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
        if (picture.BytesPerPixel() == 3) {
            // Writes the row straight from picture memory, its padding included.
            written = std::fwrite(from, 1, rowBytes, stream) == rowBytes;
            continue;
        }
        // Only the colour bytes are overwritten, so the padding at the end of the buffer keeps its
        // initial zeros for every row.
        for (uint32_t x = 0; x < picture.Width(); ++x) std::memcpy(&row[x * 3], from + x * 4, 3);
        written = std::fwrite(row.data(), 1, rowBytes, stream) == rowBytes;
    }
    if (!written) error = "The BMP file could not be written.";
    return written;
}
