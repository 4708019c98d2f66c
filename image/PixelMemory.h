// SPDX-License-Identifier: GPL-3.0-or-later
// PixelMemory.h - zero-filled memory blocks for picture pixels and the
// transfer buffers of photo input and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Frees a block of AllocatePixelMemory; it knows how the block was taken.
struct PixelMemoryDeleter {
    size_t mappedBytes = 0;
    void operator()(uint8_t *block) const;
};

using PixelBlock = std::unique_ptr<uint8_t, PixelMemoryDeleter>;

// A zero-filled block of `bytes` bytes, or null when there is no memory.
// Large blocks come straight from the kernel on huge pages, so that the
// first touch of a fresh photo-sized picture costs little.
PixelBlock AllocatePixelMemory(size_t bytes);

// Makes every request above `bytes` fail, as if memory had run out, so
// that tests can walk the out-of-memory paths. 0 lifts the limit.
void SetPixelMemoryLimitForTesting(size_t bytes);
