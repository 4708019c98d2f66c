// SPDX-License-Identifier: GPL-3.0-or-later
// VectorIntrinsics.h - <immintrin.h> for the whole program. GCC 12 warns
// "may be used uninitialized" about the placeholder values inside its own
// AVX-512 intrinsics once they are inlined; the warnings point into the
// header, so they are turned off for the header's lines only.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#else
#include <immintrin.h>
#endif
