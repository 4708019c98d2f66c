// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelMemory.h"

#include "MappedMemory.h"

namespace {
// Hands out pixel blocks as owning pointers whose deleter carries the mapped size back to Unmap. A
// limit other than 0 refuses larger requests before anything is mapped.
size_t allocationLimit = 0;
}

void PixelMemoryDeleter::operator()(uint8_t *block) const { mapped_memory::Unmap(block, mappedBytes); }

PixelBlock AllocatePixelMemory(size_t bytes) {
    if (allocationLimit != 0 && bytes > allocationLimit) return PixelBlock();
    size_t mapped = 0;
    uint8_t *block = mapped_memory::Map(bytes, mapped);
    return block ? PixelBlock(block, PixelMemoryDeleter{mapped}) : PixelBlock();
}

void SetPixelMemoryLimitForTesting(size_t bytes) { allocationLimit = bytes; }
