// SPDX-License-Identifier: GPL-3.0-or-later
// JpegStrips.h - a large picture encoded as JPEG on two threads: its top
// and bottom strips are encoded at once, each by libjpeg as a JPEG of its
// own with the same settings and restart markers every few rows of blocks,
// and the two are joined into one file at a restart marker.
//
// Every block is quantised exactly as in a one-piece encode, so the file
// decodes to the same pixels; it only carries restart markers (a few bytes
// each). Joined, the file is byte for byte what libjpeg writes for the
// whole picture with the same restart interval.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

// What one run of libjpeg encodes: `rowCount` rows of the picture from
// `firstRow`, with a restart marker every `restartInterval` blocks of the
// colour-subsampled size (MCUs; 0 for none).
struct JpegPiece {
    uint32_t firstRow = 0, rowCount = 0;
    unsigned restartInterval = 0;
};

// Where a picture is cut: the top strip is `top`, the bottom one the rest.
struct JpegStripPlan {
    JpegPiece top, bottom;
};

// The cut for a picture of this size, encoded with blocks of `mcuWidth` x
// `mcuHeight` pixels; nothing when the picture is too small to cut or too
// wide for a restart interval between the strips.
std::optional<JpegStripPlan> PlanJpegStrips(uint32_t width, uint32_t height, uint32_t mcuWidth, uint32_t mcuHeight);

// Encodes `piece` of the picture as a whole JPEG file into `bytes`
// (JpegCodec.cpp, which holds the encoder's settings).
bool EncodeJpegPiece(const Image &picture, const JpegPiece &piece, int quality, std::vector<uint8_t> &bytes,
                     std::string &error);

// Joins the encoded top and bottom strips of a picture `height` rows high
// into one JPEG file; false when a strip is not what libjpeg writes.
bool JoinJpegStrips(const std::vector<uint8_t> &top, const std::vector<uint8_t> &bottom, uint32_t height,
                    std::vector<uint8_t> &joined);

// The whole picture in strips on two threads (one, when a second is not
// allowed); nothing when it is not worth cutting, and the caller encodes it
// in one piece.
std::optional<bool> EncodeJpegInStrips(const Image &picture, int quality, std::vector<uint8_t> &bytes, std::string &error);
