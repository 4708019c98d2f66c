// SPDX-License-Identifier: GPL-3.0-or-later
// DevilCodec.h - writing the formats without a codec of their own, and
// nearest scaling, through DevIL in this process (on the program's own
// pictures only: DevIL reads files in velmora-devil-helper). The picture
// crosses into DevIL's own buffer and back; nothing here reports: failures
// come back as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

// Encodes the picture into `bytes` in the format DevIL writes for the
// file name's extension (false for an extension it has no writer for).
bool EncodeWithDevil(const Image &picture, const std::string &path, std::vector<uint8_t> &bytes, std::string &error);

// `target` becomes `source` scaled to the new size, by DevIL's nearest
// neighbour; false, with `target` unchanged, when it cannot be done.
bool ScaleWithDevil(const Image &source, uint32_t newWidth, uint32_t newHeight, Image &target);
