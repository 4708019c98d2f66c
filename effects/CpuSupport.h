// CpuSupport.h - which vector instructions this processor runs, asked once
// per plug-in load. Code for AVX2 lives in functions marked
// __attribute__((target("avx2"))) and is called only when this says so;
// every such function ends with _mm256_zeroupper(), so the SSE2 and scalar
// code after it does not pay for dirty upper halves.
#pragma once

inline bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
