// SPDX-License-Identifier: GPL-3.0-or-later
// PngImageData.h - the image data (the zlib stream of the IDAT chunks) of a
// picture saved as 8-bit RGB PNG, made on two threads.
//
// Each row is filtered as libpng filters it by default: every filter is
// tried and the one whose bytes, read as signed, sum smallest is kept. The
// rows are cut into a top and a bottom strip, each filtered and deflated on
// its own thread and deflated with zlib, keeping to runs of equal bytes
// (Z_RLE); the top strip's deflate data ends with a sync flush (on
// a byte boundary, not the last block), so the strips joined behind one
// zlib header, with their Adler-32 sums combined, are one valid stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Image.h"

// PNG's filter types.
enum class PngFilter : uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The filters libpng tries on a picture of this size, one bit each (1 <<
// PngFilter): all but those that cannot help, the ones that look left on a
// picture one pixel wide and up on a picture one row high.
unsigned PngFiltersTried(uint32_t width, uint32_t height);

// Filters one row of `size` bytes of red, green, blue (`previous` is the
// unfiltered row above, all zeros for the top row) by the filter libpng's
// default heuristic chooses among those `tried`; `filtered` gets the
// filter type byte and the `size` filtered bytes.
void FilterPngRow(const uint8_t *row, const uint8_t *previous, size_t size, unsigned tried, uint8_t *filtered);

// Takes the zlib stream piece by piece, in order, on the calling thread;
// false stops the work.
using PngDataSink = std::function<bool(const uint8_t *data, size_t size)>;
// No piece is larger (the sink may make each an IDAT chunk).
constexpr size_t kPngDataPieceBytes = size_t{1} << 20;

// Makes the zlib stream of the picture's rows, red-green-blue, filtered,
// and hands it to `sink`: the top strip's part as it is made, the bottom
// strip's once the top is out.
bool MakePngImageData(const Image &picture, const PngDataSink &sink, std::string &error);
