// SPDX-License-Identifier: GPL-3.0-or-later
// JgiTestBytes.h - building JGI files byte by byte in tests, independently
// of the program's own writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Packs fields most significant bit first, bytes filled from their top bit.
class BitPacker {
public:
    void Append(uint32_t value, uint32_t bitCount) {
        for (uint32_t bit = bitCount; bit-- > 0;) bits_.push_back((value >> bit) & 1);
    }
    // The packed bytes, the last one padded with zero bits.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes((bits_.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i]) bytes[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
        return bytes;
    }

private:
    std::vector<bool> bits_;
};

inline void AppendLittleEndian32(std::vector<uint8_t> &bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline std::vector<uint8_t> JgiHeader(uint32_t q, uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes;
    AppendLittleEndian32(bytes, q);
    AppendLittleEndian32(bytes, width);
    AppendLittleEndian32(bytes, height);
    return bytes;
}

inline void AppendChannelRecord(std::vector<uint8_t> &file, const std::vector<uint8_t> &stream) {
    AppendLittleEndian32(file, static_cast<uint32_t>(stream.size()));
    file.insert(file.end(), stream.begin(), stream.end());
}

// A stream of flat blocks (bit width 0), one base per block in stream order.
inline std::vector<uint8_t> FlatBlockStream(const std::vector<uint8_t> &bases) {
    BitPacker bits;
    for (uint8_t base : bases) {
        bits.Append(0, 4);
        bits.Append(base, 8);
    }
    return bits.Bytes();
}

inline void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
