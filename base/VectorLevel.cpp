// SPDX-License-Identifier: GPL-3.0-or-later
#include "VectorLevel.h"

#include <algorithm>
#include <atomic>

namespace {

// Finds the processor's level once and combines it with an adjustable limit, which starts at the
// highest level and so changes nothing. ActiveVectorLevel takes the lower of the two on each call,
// which relies on the enumerators running from narrowest to widest.
VectorLevel DetectVectorLevel() {
    if (__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2"))
        return VectorLevel::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorLevel::Avx2;
    return VectorLevel::Sse2;
}

std::atomic<VectorLevel> limit{VectorLevel::Avx512};

}  // namespace

VectorLevel ProcessorVectorLevel() {
    static const VectorLevel level = DetectVectorLevel();
    return level;
}

VectorLevel ActiveVectorLevel() { return std::min(ProcessorVectorLevel(), limit.load(std::memory_order_relaxed)); }

// Relaxed order is enough because no other data is published along with the limit.
void LimitVectorLevel(VectorLevel highest) { limit.store(highest, std::memory_order_relaxed); }
