#include "PixelMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

size_t allocationLimit = 0;
constexpr size_t kHugePage = size_t{2} << 20;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// Maps `bytes` (a multiple of kHugePage) on a kHugePage boundary with huge
// pages asked for; fresh anonymous pages are zero.
uint8_t *MapHugePageAligned(size_t bytes) {
    void *raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start) munmap(raw, aligned - start);
    const size_t tail = kHugePage - (aligned - start);
    if (tail > 0) munmap(reinterpret_cast<void *>(aligned + bytes), tail);
    madvise(reinterpret_cast<void *>(aligned), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<uint8_t *>(aligned);
}

bool UseHeap(size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer every block comes from the heap, so that
    // accesses beyond it are still caught.
    (void)bytes;
    return true;
#else
    return bytes < kHugePage;
#endif
}

}  // namespace

void PixelMemoryDeleter::operator()(uint8_t *block) const {
    if (mappedBytes == 0)
        std::free(block);
    else
        munmap(block, mappedBytes);
}

PixelBlock AllocatePixelMemory(size_t bytes) {
    if (allocationLimit != 0 && bytes > allocationLimit) return PixelBlock();
    if (UseHeap(bytes)) return PixelBlock(static_cast<uint8_t *>(std::calloc(bytes == 0 ? 1 : bytes, 1)));
    const size_t mapped = RoundUp(bytes, kHugePage);
    if (mapped < bytes) return PixelBlock();
    uint8_t *block = MapHugePageAligned(mapped);
    return block ? PixelBlock(block, PixelMemoryDeleter{mapped}) : PixelBlock();
}

void SetPixelMemoryLimitForTesting(size_t bytes) { allocationLimit = bytes; }
