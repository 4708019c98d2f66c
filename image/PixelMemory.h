// PixelMemory.h - zero-filled memory blocks for picture pixels and the
// transfer buffers of photo input and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct PixelMemoryDeleter {
    void operator()(uint8_t *block) const;
};

using PixelBlock = std::unique_ptr<uint8_t, PixelMemoryDeleter>;

// A zero-filled block of `bytes` bytes, or null when there is no memory.
PixelBlock AllocatePixelMemory(size_t bytes);

// Makes every request above `bytes` fail, as if memory had run out, so
// that tests can walk the out-of-memory paths. 0 lifts the limit.
void SetPixelMemoryLimitForTesting(size_t bytes);
