// SPDX-License-Identifier: GPL-3.0-or-later
// JgiBlockCoder.cpp - the channel coder of the JGI format: one channel
// plane into one channel record of 4 x 4 blocks (layout in JgiReader.cpp).
#include <algorithm>
#include <cstdlib>

#include "JgiFormat.h"
#include "JgiWriter.h"
#include "MessageReport.h"
#include "PixelMemory.h"

namespace {

// Collects fields most significant bit first into a byte buffer that the
// caller has sized for the longest stream.
class BitWriter {
public:
    explicit BitWriter(uint8_t *bytes) : bytes_(bytes) {}

    void Write(uint32_t value, uint32_t bitCount) {
        for (uint32_t bit = bitCount; bit-- > 0;) {
            partial_ = static_cast<uint8_t>(partial_ << 1 | ((value >> bit) & 1));
            if (++partialBits_ == 8) FlushPartialByte();
        }
    }

    // Pads a partly filled last byte with zero bits; a stream that ends on a
    // byte boundary gets no extra byte.
    size_t Finish() {
        if (partialBits_ > 0) {
            partial_ = static_cast<uint8_t>(partial_ << (8 - partialBits_));
            FlushPartialByte();
        }
        return finished_;
    }

private:
    void FlushPartialByte() {
        bytes_[finished_++] = partial_;
        partial_ = 0;
        partialBits_ = 0;
    }

    uint8_t *bytes_;
    size_t finished_ = 0;
    uint8_t partial_ = 0;
    uint32_t partialBits_ = 0;
};

constexpr uint32_t kLargestWriterBitWidth = 7;
constexpr int kNever = 256;  // above every deviation

// The smallest deviation m that takes bit width n, for each step; a step
// not listed stores every block flat.
struct BitWidthRow {
    uint8_t step;
    int lowestDeviation[kLargestWriterBitWidth + 1];
};
constexpr BitWidthRow kBitWidthTable[] = {
    {2, {0, kNever, 2, 4, 8, 16, 32, 64}},         {4, {0, kNever, 4, 8, 16, 32, 64, 128}},
    {8, {0, 2, 8, 16, 32, 64, 128, kNever}},       {16, {0, 4, 16, 32, 64, 128, kNever, kNever}},
    {32, {0, 8, 16, 32, 64, 128, kNever, kNever}},
};

uint32_t ChooseBitWidth(uint8_t step, int deviation, int meanDeviation) {
    // A block whose largest deviation is close to its mean deviation (a
    // single outlier) is looked up with a smaller deviation, saving bits.
    const int spread = deviation - meanDeviation;
    if (((step == 4 || step == 16) && spread < 4) || (step == 8 && spread < 5)) deviation -= spread / 2;
    for (const BitWidthRow &row : kBitWidthTable) {
        if (row.step != step) continue;
        uint32_t bitWidth = 0;
        for (uint32_t n = 1; n <= kLargestWriterBitWidth; ++n)
            if (deviation >= row.lowestDeviation[n]) bitWidth = n;
        return bitWidth;
    }
    return 0;
}

void EncodeBlock(const uint8_t *padded, uint64_t paddedWidth, uint64_t left, uint64_t top, uint8_t step,
                 BitWriter &bits) {
    int values[kJgiBlockValues];
    int sum = 0;
    for (uint32_t i = 0; i < kJgiBlockValues; ++i) {
        values[i] = padded[(top + i / kJgiBlockSide) * paddedWidth + left + i % kJgiBlockSide];
        sum += values[i];
    }
    const int mean = sum >> 4;
    int deviation = 0, deviationSum = 0;
    for (int value : values) {
        deviation = std::max(deviation, std::abs(value - mean));
        deviationSum += std::abs(value - mean);
    }
    const uint32_t bitWidth = ChooseBitWidth(step, deviation, deviationSum >> 4);
    bits.Write(bitWidth, kJgiBitWidthBits);
    if (bitWidth == 0) {
        bits.Write(static_cast<uint32_t>(mean), kJgiBaseBits);
        return;
    }
    const int base = std::clamp(mean - deviation, 0, 255);
    bits.Write(static_cast<uint32_t>(base), kJgiBaseBits);
    const int largestOffset = (1 << bitWidth) - 1;
    for (int value : values)
        bits.Write(static_cast<uint32_t>(std::min((value - base) / step, largestOffset)), bitWidth);
}

// The plane in the top-left corner of a Wp x Hp plane. The padding repeats
// the nearest edge value: it then lies within the range of the real values
// of its block and does not widen that block's bit width.
void FillPaddedPlane(const uint8_t *plane, uint32_t width, uint32_t height, uint8_t *padded, uint64_t paddedWidth,
                     uint64_t paddedHeight) {
    for (uint64_t y = 0; y < paddedHeight; ++y) {
        const uint8_t *from = plane + std::min<uint64_t>(y, height - 1) * width;
        uint8_t *to = padded + y * paddedWidth;
        for (uint64_t x = 0; x < paddedWidth; ++x) to[x] = from[std::min<uint64_t>(x, width - 1)];
    }
}

// Codes the plane into `stream` and returns the stream's length in bytes.
size_t EncodePlane(const uint8_t *padded, uint64_t paddedWidth, uint64_t paddedHeight, uint8_t step, uint8_t *stream) {
    BitWriter bits(stream);
    for (uint64_t left = 0; left < paddedWidth; left += kJgiBlockSide)
        for (uint64_t top = 0; top < paddedHeight; top += kJgiBlockSide)
            EncodeBlock(padded, paddedWidth, left, top, step, bits);
    return bits.Finish();
}

bool WriteRecord(BinaryFile &file, const uint8_t *stream, size_t length) {
    uint8_t lengthBytes[4];
    WriteLittleEndian32(static_cast<uint32_t>(length), lengthBytes);
    return file.Write(lengthBytes, sizeof lengthBytes) == sizeof lengthBytes &&
           (length == 0 || file.Write(stream, length) == length);
}

}  // namespace

bool WriteCompressed2(BinaryFile &file, const uint8_t *plane, uint32_t width, uint32_t height, uint32_t q) {
    if (!plane) {
        ReportError("WriteCompressed2: imageData==NULL");
        return false;
    }
    if (!file.IsOpen()) {
        ReportError("Failed WriteCompressed2: file==NULL");
        return false;
    }
    if (width == 0 || height == 0) return WriteRecord(file, nullptr, 0);
    const uint64_t paddedWidth = PaddedJgiSide(width), paddedHeight = PaddedJgiSide(height);
    // At most 12 bits of header and 16 x 7 bits of offsets per block, and
    // the length must fit its 32-bit field.
    const uint64_t blocks = JgiBlockCount(width, height);
    constexpr uint64_t kLargestBlockBits = kJgiBitWidthBits + kJgiBaseBits + kJgiBlockValues * kLargestWriterBitWidth;
    PixelBlock padded, stream;
    if (blocks <= UINT32_MAX / kLargestBlockBits * 8) {
        padded = AllocatePixelMemory(paddedWidth * paddedHeight);
        stream = AllocatePixelMemory((blocks * kLargestBlockBits + 7) / 8);
    }
    if (!padded || !stream) {
        ReportError("Out of memory!");
        return false;
    }
    FillPaddedPlane(plane, width, height, padded.get(), paddedWidth, paddedHeight);
    const size_t length = EncodePlane(padded.get(), paddedWidth, paddedHeight, JgiStepForLevel(q), stream.get());
    return WriteRecord(file, stream.get(), length);
}
