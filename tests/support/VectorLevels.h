// SPDX-License-Identifier: GPL-3.0-or-later
// VectorLevels.h - runs a fast-form test once for every vector level this
// processor has, from the widest down to SSE2, so the narrower forms are
// checked on a machine that has the wider ones too.
//
//   class ToneFast : public EveryVectorLevel {};
//   TEST_P(ToneFast, ...) { ... }
//   INSTANTIATE_EVERY_VECTOR_LEVEL(ToneFast);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VectorLevel.h"

inline std::vector<VectorLevel> VectorLevelsOfThisMachine() {
    std::vector<VectorLevel> levels;
    for (VectorLevel level : {VectorLevel::Avx512, VectorLevel::Avx2, VectorLevel::Sse2})
        if (level <= ProcessorVectorLevel()) levels.push_back(level);
    return levels;
}

inline std::string VectorLevelName(const testing::TestParamInfo<VectorLevel> &info) {
    switch (info.param) {
        case VectorLevel::Sse2: return "Sse2";
        case VectorLevel::Avx2: return "Avx2";
        case VectorLevel::Avx512: return "Avx512";
    }
    return "Unknown";
}

// Limits the fast routines to the test's level while it runs.
class EveryVectorLevel : public testing::TestWithParam<VectorLevel> {
protected:
    void SetUp() override { LimitVectorLevel(GetParam()); }
    void TearDown() override { LimitVectorLevel(VectorLevel::Avx512); }
};

#define INSTANTIATE_EVERY_VECTOR_LEVEL(suite) \
    INSTANTIATE_TEST_SUITE_P(VectorLevels, suite, testing::ValuesIn(VectorLevelsOfThisMachine()), VectorLevelName)
