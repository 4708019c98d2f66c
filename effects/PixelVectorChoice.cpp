#include "PixelVectorChoice.h"

#include <atomic>

#include "CpuSupport.h"

namespace {
std::atomic<bool> avx2Allowed{true};
}

void AllowPixelAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }

bool UsePixelAvx2() { return avx2Allowed.load(std::memory_order_relaxed) && CpuHasAvx2(); }
