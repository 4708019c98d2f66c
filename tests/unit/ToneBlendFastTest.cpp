// SPDX-License-Identifier: GPL-3.0-or-later
// The fast tone and blend routines against their plain forms: byte-identical
// on random pictures of awkward sizes and random rectangles, padding
// included, for every setting from -5 to 137 as the plug-ins turn it into
// an offset or a factor, and for the fixed factors and extreme values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

using RegionRoutine = std::function<void(PixelBuffer &, const PixelBuffer &, const Region &)>;

// Runs fast and plain on the same random picture (and random second
// picture) for each awkward size, once on a random rectangle and once on
// the whole picture, and expects the same bytes.
void ExpectSameAsPlain(const RegionRoutine &fast, const RegionRoutine &plain, const std::string &what,
                       std::mt19937 &generator) {
    auto sizes = AwkwardSizes();
    sizes.push_back({37, 3});
    for (const auto &[width, height] : sizes)
        for (bool whole : {false, true}) {
            PixelBuffer picture(width, height), other(width, height);
            picture.FillRandom(generator);
            other.FillRandom(generator);
            const Region region = whole ? WholeRegion(picture) : RandomRegion(generator, width, height);
            PixelBuffer expected = picture;
            plain(expected, other, region);
            fast(picture, other, region);
            ExpectSameBytes(
                expected, picture,
                what + " on " + std::to_string(width) + "x" + std::to_string(height) + " " + Describe(region));
            if (::testing::Test::HasFailure()) return;
        }
}

// Every factor the plug-ins form from settings -5..137, and fixed ones.
std::vector<float> ContrastFactors() {
    std::vector<float> factors = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, -1.0f, 1e9f, -1e9f, 0.2f};
    // Where an exact integer form of the factor ends: very small and very
    // large factors, either side of the limits.
    for (int exponent : {-40, -22, -21, -20, 10, 11, 12, 13})
        for (float scale : {1.0f, 1.5f, 1.9999999f, -1.25f}) factors.push_back(std::ldexp(scale, exponent));
    factors.push_back(1e-30f);
    factors.push_back(std::nextafter(1.0f, 0.0f));
    for (int32_t s = -5; s <= 137; ++s) {
        factors.push_back(static_cast<float>(static_cast<double>(s) * static_cast<double>(0.02f)));
        factors.push_back(static_cast<float>(static_cast<double>(s) * static_cast<double>(0.1f)));
        factors.push_back(static_cast<float>(static_cast<double>(s) * static_cast<double>(0.01f) + 1.0));
    }
    return factors;
}

}  // namespace

class ToneBlendFast : public EveryVectorLevel {};

TEST_P(ToneBlendFast, InvertMatchesPlain) {
    std::mt19937 generator(21);
    ExpectSameAsPlain([](PixelBuffer &p, const PixelBuffer &, const Region &r) { InvertRegion(RegionOf(p, r)); },
                      [](PixelBuffer &p, const PixelBuffer &, const Region &r) { InvertRegionPlain(RegionOf(p, r)); },
                      "InvertRegion", generator);
}

TEST_P(ToneBlendFast, OffsetMatchesPlainForEveryOffset) {
    std::mt19937 generator(22);
    std::vector<int32_t> offsets = {
        std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -256, -255, 255, 256, -40, 128};
    for (int32_t s = -5; s <= 137; ++s) offsets.push_back((s - 50) * 2), offsets.push_back(s);
    for (int32_t offset : offsets)
        ExpectSameAsPlain(
            [offset](PixelBuffer &p, const PixelBuffer &, const Region &r) { OffsetRegion(RegionOf(p, r), offset); },
            [offset](PixelBuffer &p, const PixelBuffer &, const Region &r) {
                OffsetRegionPlain(RegionOf(p, r), offset);
            },
            "OffsetRegion " + std::to_string(offset), generator);
}

TEST_P(ToneBlendFast, ContrastMatchesPlainForEveryFactor) {
    std::mt19937 generator(23);
    for (float factor : ContrastFactors())
        ExpectSameAsPlain(
            [factor](PixelBuffer &p, const PixelBuffer &, const Region &r) { ContrastRegion(RegionOf(p, r), factor); },
            [factor](PixelBuffer &p, const PixelBuffer &, const Region &r) {
                ContrastRegionPlain(RegionOf(p, r), factor);
            },
            "ContrastRegion " + std::to_string(factor), generator);
}

TEST_P(ToneBlendFast, BlendMatchesPlainForEveryFactor) {
    std::mt19937 generator(24);
    std::vector<float> factors = ContrastFactors();
    for (int32_t s = -5; s <= 137; ++s) factors.push_back(static_cast<float>(s) / 100.0f);
    for (float factor : factors)
        ExpectSameAsPlain([factor](PixelBuffer &p, const PixelBuffer &o,
                                   const Region &r) { BlendRegions(RegionOf(p, r), o.bytes.data(), factor); },
                          [factor](PixelBuffer &p, const PixelBuffer &o, const Region &r) {
                              BlendRegionsPlain(RegionOf(p, r), o.bytes.data(), factor);
                          },
                          "BlendRegions " + std::to_string(factor), generator);
}

TEST_P(ToneBlendFast, BlendAndOverlayMatchPlainOnEveryPairOfValues) {
    // One 256 x 256 picture whose pixel (a, b) holds a, laid under one that
    // holds b: every pair of channel values meets once.
    PixelBuffer picture(256, 256), other(256, 256);
    picture.FillUniform(0, 0, 0, 0x3C);
    other.FillUniform(0, 0, 0, 0xC3);
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t b = 0; b < 256; ++b)
            for (int channel = 0; channel < 3; ++channel)
                picture.At(a, b)[channel] = static_cast<uint8_t>(a), other.At(a, b)[channel] = static_cast<uint8_t>(b);
    const Region whole = WholeRegion(picture);
    {
        PixelBuffer fast = picture, plain = picture;
        OverlayRegions(RegionOf(fast, whole), other.bytes.data());
        OverlayRegionsPlain(RegionOf(plain, whole), other.bytes.data());
        ExpectSameBytes(plain, fast, "OverlayRegions on every pair");
    }
    for (float factor : {0.5f, 0.25f, 0.2f, 1.0f / 3.0f, 0.7f, 1.37f, -0.05f, 2.0f, 1e-30f, -1e-30f, 1e-7f,
                         std::ldexp(1.0f, -22), std::ldexp(-1.75f, -21), 3000.5f}) {
        PixelBuffer fast = picture, plain = picture;
        BlendRegions(RegionOf(fast, whole), other.bytes.data(), factor);
        BlendRegionsPlain(RegionOf(plain, whole), other.bytes.data(), factor);
        ExpectSameBytes(plain, fast, "BlendRegions on every pair at " + std::to_string(factor));
    }
}

TEST_P(ToneBlendFast, OverlayMatchesPlain) {
    std::mt19937 generator(25);
    ExpectSameAsPlain(
        [](PixelBuffer &p, const PixelBuffer &o, const Region &r) { OverlayRegions(RegionOf(p, r), o.bytes.data()); },
        [](PixelBuffer &p, const PixelBuffer &o, const Region &r) {
            OverlayRegionsPlain(RegionOf(p, r), o.bytes.data());
        },
        "OverlayRegions", generator);
}

TEST_P(ToneBlendFast, LiftMatchesPlainForEveryLiftAndByte) {
    // Every byte value, at an odd length so that the tail after the last
    // whole vector is lifted too.
    std::vector<uint8_t> bytes(256 * 3 + 7);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    for (int32_t lift = -5; lift <= 300; ++lift) {
        std::vector<uint8_t> fast = bytes, plain = bytes;
        LiftBytes(fast.data(), fast.size(), lift);
        LiftBytesPlain(plain.data(), plain.size(), lift);
        ASSERT_EQ(plain, fast) << "lift " << lift;
    }
}

TEST_P(ToneBlendFast, LargePictureSplitOverTwoThreadsMatchesPlain) {
    // Large enough for the routines to share the rows between two threads.
    std::mt19937 generator(26);
    PixelBuffer picture(701, 600), other(701, 600);
    picture.FillRandom(generator);
    other.FillRandom(generator);
    const Region region{3, 1, 700, 599};
    struct Case {
        std::string name;
        RegionRoutine fast, plain;
    };
    const Case cases[] = {
        {"ContrastRegion",
         [](PixelBuffer &p, const PixelBuffer &, const Region &r) { ContrastRegion(RegionOf(p, r), 1.7f); },
         [](PixelBuffer &p, const PixelBuffer &, const Region &r) { ContrastRegionPlain(RegionOf(p, r), 1.7f); }},
        {"BlendRegions",
         [](PixelBuffer &p, const PixelBuffer &o, const Region &r) {
             BlendRegions(RegionOf(p, r), o.bytes.data(), 0.37f);
         },
         [](PixelBuffer &p, const PixelBuffer &o, const Region &r) {
             BlendRegionsPlain(RegionOf(p, r), o.bytes.data(), 0.37f);
         }},
        {"OverlayRegions",
         [](PixelBuffer &p, const PixelBuffer &o, const Region &r) { OverlayRegions(RegionOf(p, r), o.bytes.data()); },
         [](PixelBuffer &p, const PixelBuffer &o, const Region &r) {
             OverlayRegionsPlain(RegionOf(p, r), o.bytes.data());
         }},
    };
    for (const Case &test : cases) {
        PixelBuffer fast = picture, plain = picture;
        test.fast(fast, other, region);
        test.plain(plain, other, region);
        ExpectSameBytes(plain, fast, test.name + " on 701x600");
    }
}

INSTANTIATE_EVERY_VECTOR_LEVEL(ToneBlendFast);
