// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoSize.h"

#include <unistd.h>

#include <limits>

#include "Image.h"

namespace {

// The machine's memory in bytes, or 0 when it cannot be told.
uint64_t PhysicalMemory() {
    // sysconf answers -1 for a value it cannot give, hence the sign tests; each factor is widened
    // first so the product is formed in 64 bits.
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
}

}  // namespace

bool CheckPhotoSize(uint64_t width, uint64_t height, std::string &error) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width == 0 || height == 0) {
        error = "The file gives an empty picture size (" + size + ").";
        return false;
    }
    // The side tests must come first: with both sides below 2^32 the 64-bit product cannot wrap,
    // and the narrowing of the width further down loses nothing.
    if (width > std::numeric_limits<uint32_t>::max() || height > std::numeric_limits<uint32_t>::max() ||
        width * height > kMaxPhotoPixels) {
        error = "The photo is too large to open (" + size + " pixels; at most 250 megapixels).";
        return false;
    }
    // Row padding counts: one pixel a row takes 4 bytes, not 3.
    const uint64_t bytes = static_cast<uint64_t>(Image::StrideFor(static_cast<uint32_t>(width), 3)) * height;
    const uint64_t memory = PhysicalMemory();
    // When the memory is unknown (0), only the fixed limit applies.
    if (bytes > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) || (memory != 0 && bytes > memory)) {
        error = "The photo is too large to open (" + size + " pixels would need " + std::to_string(bytes >> 20) +
                " MB of memory).";
        return false;
    }
    return true;
}
