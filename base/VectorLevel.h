// SPDX-License-Identifier: GPL-3.0-or-later
// VectorLevel.h - the widest vector instructions the fast routines may use.
// It is what the processor has, asked once, unless a test lowers it so that
// the narrower forms run on this machine too. Every fast routine chooses its
// form from this one level and nothing else.
//
// SSE2 belongs to every x86-64 processor, so it is the lowest level; the
// scalar reference of each routine is its plain form, tested on its own.
// Code for a wider level lives in functions marked
// __attribute__((target(...))) and runs only when the level allows it; every
// such function ends with _mm256_zeroupper(), so the narrower code after it
// does not pay for dirty upper halves.
#pragma once

enum class VectorLevel {
    Sse2,
    Avx2,
    // AVX-512 with byte permutes across a whole register (VBMI), on 256- and
    // 512-bit registers (VL, BW): a 128-entry byte table in one instruction.
    Avx512,
};

// What this processor runs.
VectorLevel ProcessorVectorLevel();

// What the fast routines use now: the processor's level, or lower while a
// test has limited it.
VectorLevel ActiveVectorLevel();

inline bool VectorLevelAtLeast(VectorLevel level) { return ActiveVectorLevel() >= level; }

// For tests only: the fast routines use at most `highest` from now on (the
// processor's own level still bounds it). Limiting to Avx512 lifts the limit.
void LimitVectorLevel(VectorLevel highest);
