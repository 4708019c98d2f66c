// SPDX-License-Identifier: GPL-3.0-or-later
// JgiFormat.h - the numbers that the JGI reader and writer share. The file
// layout itself is described where it is decoded, in JgiReader.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kJgiHeaderBytes = 12;
constexpr uint32_t kJgiBlockSide = 4;
constexpr uint32_t kJgiBlockValues = kJgiBlockSide * kJgiBlockSide;
constexpr uint32_t kJgiBitWidthBits = 4;
constexpr uint32_t kJgiBaseBits = 8;

// A plane side rounded up to whole blocks (8 stays 8, 9 becomes 12).
inline uint64_t PaddedJgiSide(uint32_t side) { return (uint64_t{side} + 3) / 4 * 4; }

// Number of 4 x 4 blocks that cover a width x height plane.
inline uint64_t JgiBlockCount(uint32_t width, uint32_t height) {
    return PaddedJgiSide(width) / 4 * (PaddedJgiSide(height) / 4);
}

// The step 2^q taken as an unsigned 8-bit number: 2 to 128 for q = 1 to 7
// and 0 for every larger q.
inline uint8_t JgiStepForLevel(uint32_t q) { return q < 8 ? static_cast<uint8_t>(1u << q) : 0; }

inline uint32_t ReadLittleEndian32(const uint8_t *bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

inline void WriteLittleEndian32(uint32_t value, uint8_t *bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}
