// SPDX-License-Identifier: GPL-3.0-or-later
// JgiReader.cpp - decodes the artwork format JGI.
//
// A JGI file holds one 24-bit picture. All integers are 32-bit
// little-endian; there is no magic number and no version field.
//
//   offset 0   q       0 = uncompressed, 1 or more = block coded with step 2^q
//   offset 4   width   in pixels
//   offset 8   height  in pixels
//   offset 12  data
//
// q = 0: stride x height bytes, exactly the pixel memory of a 3-byte
// picture: rows bottom-up, blue, green, red per pixel, each row padded to
// stride = width x 3 rounded up to a multiple of 4.
//
// q >= 1: three channel records, blue, green, red, each
//   4 bytes   L, the length of the bit stream in bytes
//   L bytes   the bit stream
// A channel is a width x height plane whose row r is memory row r (row 0 is
// the bottom row of the picture), extended to Wp x Hp, both rounded up to
// multiples of 4. The stream holds the 4 x 4 blocks of the extended plane,
// block column by block column (left to right), and within a column block
// row by block row (plane row 0 first). Each block is
//   4 bits   n, the bit width of its values (0 to 8)
//   8 bits   base: the value of all 16 positions when n = 0, else the lowest level
//   16 x n   (when n > 0) offsets v, plane row by plane row, left to right
// Bits fill each byte from its most significant bit down; fields run on
// across bytes and blocks; the last byte is padded with zero bits.
// A position decodes to v x s + base + (s / 2 - 1), s = 2^q as an unsigned
// 8-bit number, limited to 0..255. Positions outside width x height are
// discarded.
//
// Damaged files (cut short, sizes that the file cannot hold, a stream
// longer than 2 x Wp x Hp bytes or shorter than its blocks, a bit width
// above 8) are rejected before anything is allocated for them.
#include "JgiReader.h"

#include "JgiFormat.h"
#include "MessageReport.h"
#include "PixelMemory.h"

namespace {

constexpr char kLoadFailed[] = "JGI could not load!";
constexpr uint32_t kLargestBitWidth = 8;

// Reads fields most significant bit first from a byte stream; refuses to
// read past its end.
class BitReader {
public:
    BitReader(const uint8_t *bytes, size_t byteCount) : bytes_(bytes), bitCount_(uint64_t{byteCount} * 8) {}

    bool Read(uint32_t bitCount, uint32_t &value) {
        static const uint8_t kMasks[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
        if (bitCount > bitCount_ - position_) return false;
        value = 0;
        for (uint32_t i = 0; i < bitCount; ++i, ++position_)
            value = value << 1 | ((bytes_[position_ >> 3] & kMasks[position_ & 7]) ? 1 : 0);
        return true;
    }

private:
    const uint8_t *bytes_;
    uint64_t bitCount_;
    uint64_t position_ = 0;
};

uint8_t ReconstructLevel(uint32_t offset, uint32_t base, uint8_t step) {
    int64_t level = int64_t{offset} * step + base;
    // The middle of the quantisation interval. With q of 8 or more the
    // step wraps to 0 and this is -1, which the lower limit absorbs.
    if (step != 1) level += step / 2 - 1;
    return static_cast<uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
}

// Decodes the block whose top-left plane position is (left, top).
bool DecodeBlock(BitReader &bits, uint8_t step, uint64_t left, uint64_t top, uint8_t *plane, uint32_t width,
                 uint32_t height) {
    uint32_t bitWidth = 0, base = 0;
    if (!bits.Read(kJgiBitWidthBits, bitWidth) || !bits.Read(kJgiBaseBits, base)) return false;
    if (bitWidth > kLargestBitWidth) return false;
    for (uint64_t y = top; y < top + kJgiBlockSide; ++y)
        for (uint64_t x = left; x < left + kJgiBlockSide; ++x) {
            uint32_t level = base;
            if (bitWidth > 0) {
                uint32_t offset = 0;
                if (!bits.Read(bitWidth, offset)) return false;
                level = ReconstructLevel(offset, base, step);
            }
            if (x < width && y < height) plane[y * width + x] = static_cast<uint8_t>(level);
        }
    return true;
}

// Every block takes at least its 12 bits of bit width and base.
uint64_t SmallestStreamBytes(uint32_t width, uint32_t height) {
    return (JgiBlockCount(width, height) * (kJgiBitWidthBits + kJgiBaseBits) + 7) / 8;
}

// 2 x Wp x Hp bytes, the size of the decoder's bit buffer (32 bytes a block).
uint64_t LargestStreamBytes(uint32_t width, uint32_t height) {
    uint64_t blocks = JgiBlockCount(width, height);
    return blocks > UINT64_MAX / 32 ? UINT64_MAX : blocks * 32;
}

// Whether a file of `fileSize` bytes can hold the data that the header
// announces; this bounds every allocation by the size of the file.
bool HeaderFitsFile(uint32_t q, uint32_t width, uint32_t height, int64_t fileSize) {
    constexpr uint32_t kLargestSide = INT32_MAX;  // larger values are negative sizes
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
    const uint64_t available = static_cast<uint64_t>(fileSize) - kJgiHeaderBytes;
    if (q == 0) {
        const uint64_t stride = static_cast<uint64_t>(Image::StrideFor(width, 3));
        return stride <= available / height;
    }
    const uint64_t record = 4 + SmallestStreamBytes(width, height);
    return record <= available / 3;
}

bool ReadRawPixels(BinaryFile &file, Image &decoded) {
    return file.Read(decoded.Pixels(), decoded.ByteCount()) == decoded.ByteCount();
}

bool ReadChannelRecords(BinaryFile &file, Image &decoded, uint32_t q) {
    const uint32_t width = decoded.Width(), height = decoded.Height();
    PixelBlock plane = AllocatePixelMemory(size_t{width} * height);
    if (!plane) return false;
    for (uint32_t channel = 0; channel < 3; ++channel) {
        if (!LOADJGI8(file, plane.get(), width, height, q)) return false;
        for (uint32_t row = 0; row < height; ++row) {
            const uint8_t *from = plane.get() + size_t{row} * width;
            uint8_t *to = decoded.Pixels() + size_t{row} * decoded.Stride() + channel;
            for (uint32_t x = 0; x < width; ++x, to += 3) *to = from[x];
        }
    }
    return true;
}

bool DecodeFile(const std::string &path, Image &decoded) {
    BinaryFile file;
    uint8_t header[kJgiHeaderBytes];
    if (!file.Open(path, BinaryFile::kRead) || file.Size() < static_cast<int64_t>(kJgiHeaderBytes) ||
        file.Read(header, sizeof header) != sizeof header)
        return false;
    const uint32_t q = ReadLittleEndian32(header);
    const uint32_t width = ReadLittleEndian32(header + 4);
    const uint32_t height = ReadLittleEndian32(header + 8);
    if (!HeaderFitsFile(q, width, height, file.Size())) return false;
    decoded.Create(width, height);
    if (!decoded.IsValid()) return false;
    return q == 0 ? ReadRawPixels(file, decoded) : ReadChannelRecords(file, decoded, q);
}

}  // namespace

bool ReadJGI(Image &picture, const std::string &path) {
    Image decoded;
    if (!DecodeFile(path, decoded)) {
        ReportError(kLoadFailed);
        return false;
    }
    picture = std::move(decoded);
    return true;
}

bool LOADJGI8(BinaryFile &file, uint8_t *plane, uint32_t width, uint32_t height, uint32_t q) {
    if (!plane || width == 0 || height == 0) return false;
    uint8_t lengthBytes[4];
    if (file.Read(lengthBytes, sizeof lengthBytes) != sizeof lengthBytes) return false;
    const uint32_t length = ReadLittleEndian32(lengthBytes);
    if (length > LargestStreamBytes(width, height) || length < SmallestStreamBytes(width, height) ||
        length > file.Size())
        return false;
    PixelBlock stream = AllocatePixelMemory(length);
    if (!stream || file.Read(stream.get(), length) != length) return false;

    BitReader bits(stream.get(), length);
    const uint8_t step = JgiStepForLevel(q);
    for (uint64_t left = 0; left < width; left += kJgiBlockSide)
        for (uint64_t top = 0; top < height; top += kJgiBlockSide)
            if (!DecodeBlock(bits, step, left, top, plane, width, height)) return false;
    return true;
}
