// SPDX-License-Identifier: GPL-3.0-or-later
// MappedMemory.h - zero-filled blocks taken straight from the kernel.
// Blocks of 2 MiB and more start on a 2 MiB boundary and ask for huge
// pages: the first touch of a fresh 24-megapixel buffer then takes a few
// hundred page faults instead of some eighteen thousand, which on its own
// costs more than a whole pass over the pixels.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace mapped_memory {

constexpr size_t kHugePage = size_t{2} << 20;

// The process-wide switch: with this environment variable set to 1, blocks
// smaller than a huge page come from the C heap. A batch worker, which
// makes the same few small pictures for photo after photo, sets it with a
// heap that keeps freed memory (mallopt), so each photo reuses the last
// one's memory instead of faulting in and zeroing fresh pages. It lives in
// the environment because each plug-in carries its own copy of this code.
constexpr const char *kSmallBlocksOnHeapVariable = "VELMORA_SMALL_BLOCKS_ON_HEAP";

inline bool SmallBlocksOnHeap() {
    const char *value = std::getenv(kSmallBlocksOnHeapVariable);
    return value && value[0] == '1' && value[1] == '\0';
}

inline size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// A zero-filled block of at least `bytes` bytes (one page for 0), or null.
// `mappedBytes` receives what Unmap must be given (0 for a heap block).
inline uint8_t *Map(size_t bytes, size_t &mappedBytes) {
    mappedBytes = 0;
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the heap is used, so that reads and writes
    // beyond the block are still caught.
    return static_cast<uint8_t *>(std::calloc(bytes == 0 ? 1 : bytes, 1));
#endif
    const size_t pages = RoundUp(bytes == 0 ? 1 : bytes, 4096);
    if (pages < kHugePage && SmallBlocksOnHeap()) return static_cast<uint8_t *>(std::calloc(bytes == 0 ? 1 : bytes, 1));
    if (pages < kHugePage) {
        void *block = mmap(nullptr, pages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) return nullptr;
        mappedBytes = pages;
        return static_cast<uint8_t *>(block);
    }
    const size_t huge = RoundUp(pages, kHugePage);
    if (huge < pages) return nullptr;  // wrapped around
    void *raw = mmap(nullptr, huge + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    // Keep the aligned part and give back the ends.
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start) munmap(raw, aligned - start);
    const size_t tail = kHugePage - (aligned - start);
    if (tail > 0) munmap(reinterpret_cast<void *>(aligned + huge), tail);
    madvise(reinterpret_cast<void *>(aligned), huge, MADV_HUGEPAGE);
    mappedBytes = huge;
    return reinterpret_cast<uint8_t *>(aligned);
}

// Asks for huge pages on the whole 2 MiB stretches inside a block that
// someone else allocated and that has not been touched yet, so that its
// first touch is cheap too. Harmless where the kernel says no.
inline void AdviseHugePages(void *block, size_t bytes) {
    const uintptr_t start = RoundUp(reinterpret_cast<uintptr_t>(block), kHugePage);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) / kHugePage * kHugePage;
    if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

inline void Unmap(uint8_t *block, size_t mappedBytes) {
#if defined(__SANITIZE_ADDRESS__)
    (void)mappedBytes;
    std::free(block);
    return;
#endif
    if (mappedBytes == 0)
        std::free(block);
    else if (block)
        munmap(block, mappedBytes);
}

}  // namespace mapped_memory

// A zero-filled block owned for one scope; check Data() for null.
class MappedBlock {
public:
    explicit MappedBlock(size_t bytes) : data_(mapped_memory::Map(bytes, mappedBytes_)) {}
    ~MappedBlock() { mapped_memory::Unmap(data_, mappedBytes_); }
    MappedBlock(const MappedBlock &) = delete;
    MappedBlock &operator=(const MappedBlock &) = delete;
    uint8_t *Data() const { return data_; }

private:
    size_t mappedBytes_ = 0;
    uint8_t *data_;
};
