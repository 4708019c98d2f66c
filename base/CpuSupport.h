// SPDX-License-Identifier: GPL-3.0-or-later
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

// AVX-512 with byte permutes across a whole register (VBMI), on 256- and
// 512-bit registers (VL, BW): a 128-entry byte table in one instruction.
inline bool CpuHasAvx512Vbmi() {
    static const bool has = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vl") &&
                            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f");
    return has;
}
