// SPDX-License-Identifier: GPL-3.0-or-later
// DevilHelperProtocol.h - what the DevIL helper process and the program
// that starts it agree on.
//
// The helper reads one photo file from its standard input and answers on
// its standard output with three 32-bit numbers in this machine's byte
// order (kDevilHelperMagic, width, height), then `height` rows of
// width x 3 bytes, top row first, each pixel blue, green, red. It exits
// with 0 only after a complete answer; anything else means the file could
// not be read.
#pragma once

#include <cstdint>

inline constexpr const char *kDevilHelperName = "velmora-devil-helper";
inline constexpr uint32_t kDevilHelperMagic = 0x31484456;  // "VDH1"
inline constexpr uint32_t kDevilHelperHeaderWords = 3;

// Larger files are refused before they are read.
inline constexpr uint64_t kDevilHelperMaxInputBytes = uint64_t{1} << 30;
// Larger pictures are refused before their pixels are converted.
inline constexpr uint64_t kDevilHelperMaxPixels = uint64_t{1} << 28;
