// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelMemory.h"

#include <sys/mman.h>

#include "MappedMemory.h"

namespace {
size_t allocationLimit = 0;
}

void PixelMemoryDeleter::operator()(uint8_t *block) const {
    if (shared)
        munmap(block, mappedBytes);
    else
        mapped_memory::Unmap(block, mappedBytes);
}

PixelBlock AllocatePixelMemory(size_t bytes) {
    if (allocationLimit != 0 && bytes > allocationLimit) return PixelBlock();
    size_t mapped = 0;
    uint8_t *block = mapped_memory::Map(bytes, mapped);
    return block ? PixelBlock(block, PixelMemoryDeleter{mapped}) : PixelBlock();
}

PixelBlock AllocateSharedPixelMemory(size_t bytes) {
    if (allocationLimit != 0 && bytes > allocationLimit) return PixelBlock();
    const size_t pages = mapped_memory::RoundUp(bytes == 0 ? 1 : bytes, 4096);
    if (pages < bytes) return PixelBlock();  // wrapped around
    void *block = mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return PixelBlock();
    // Shared memory gets huge pages only where the system allows it for
    // shared memory; asking is harmless either way.
    mapped_memory::AdviseHugePages(block, pages);
    return PixelBlock(static_cast<uint8_t *>(block), PixelMemoryDeleter{pages, true});
}

void SetPixelMemoryLimitForTesting(size_t bytes) { allocationLimit = bytes; }
