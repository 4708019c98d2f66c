// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelVectorChoice.h"

#include <atomic>

#include "CpuSupport.h"

namespace {
// Permission only, combined with the processor check on each query; relaxed order suffices because
// neither flag publishes other data.
std::atomic<bool> avx2Allowed{true};
std::atomic<bool> avx512Allowed{true};
}

void AllowPixelAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }

bool UsePixelAvx2() { return avx2Allowed.load(std::memory_order_relaxed) && CpuHasAvx2(); }

void AllowPixelAvx512(bool allowed) { avx512Allowed.store(allowed, std::memory_order_relaxed); }

// Asking UsePixelAvx2 as well means that disallowing AVX2 also turns this off, even while
// avx512Allowed is still true.
bool UsePixelAvx512Vbmi() { return avx512Allowed.load(std::memory_order_relaxed) && UsePixelAvx2() && CpuHasAvx512Vbmi(); }
