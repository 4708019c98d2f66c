#include "PixelMemory.h"

#include <cstdlib>

namespace {
size_t allocationLimit = 0;
}

void PixelMemoryDeleter::operator()(uint8_t *block) const { std::free(block); }

PixelBlock AllocatePixelMemory(size_t bytes) {
    if (allocationLimit != 0 && bytes > allocationLimit) return PixelBlock();
    return PixelBlock(static_cast<uint8_t *>(std::calloc(bytes == 0 ? 1 : bytes, 1)));
}

void SetPixelMemoryLimitForTesting(size_t bytes) { allocationLimit = bytes; }
