// SPDX-License-Identifier: GPL-3.0-or-later
// The fast forms of the neighbourhood routines against their plain forms:
// byte for byte on random pictures of awkward sizes, whole and random
// rectangles, padding and the pixels outside the rectangle included.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "OutlierBlendRegion.h"
#include "PictureCopy.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "SelectiveBlurRegion.h"
#include "SharpenRegion.h"
#include "SmearRegion.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

using RegionRoutine = std::function<void(const PixelRegion &region)>;

struct FormPair {
    std::string name;
    RegionRoutine fast, plain;
};

// Every byte random, or all within a narrow band (so that the routines
// that act only on small differences have work to do).
void Fill(PixelBuffer &buffer, std::mt19937 &generator, bool narrow) {
    buffer.FillRandom(generator);
    if (narrow)
        for (uint8_t &byte : buffer.bytes) byte = static_cast<uint8_t>(100 + byte % 16);
}

std::vector<std::pair<int32_t, int32_t>> Sizes() {
    std::vector<std::pair<int32_t, int32_t>> sizes = AwkwardSizes();
    // Rows are worked in pieces of 512 pixels: widths on either side of that.
    for (auto size : {std::pair{1, 9}, {9, 1}, {2, 2}, {2, 7}, {7, 2}, {13, 11}, {33, 5}, {512, 3}, {513, 4}, {514, 3}})
        sizes.push_back(size);
    return sizes;
}

void ExpectFastMatchesPlain(const FormPair &forms) {
    std::mt19937 generator(4711);
    for (auto [width, height] : Sizes())
        for (bool narrow : {false, true}) {
            PixelBuffer original(width, height);
            Fill(original, generator, narrow);
            std::vector<Region> regions = {WholeRegion(original)};
            for (int i = 0; i < 6; ++i) regions.push_back(RandomRegion(generator, width, height));
            for (const Region &region : regions) {
                PixelBuffer fast = original, plain = original;
                forms.fast(RegionOf(fast, region));
                forms.plain(RegionOf(plain, region));
                ExpectSameBytes(plain, fast,
                                forms.name + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                                    Describe(region) + (narrow ? " narrow" : ""));
            }
        }
}

// The Antialias threshold and the Smear follow of a setting, as the
// plug-ins form them.
int64_t AntialiasThreshold(int32_t amount) {
    const int64_t step = static_cast<int64_t>(static_cast<double>(amount) * static_cast<double>(2.25f));
    return 255 - (step < 1 ? 1 : step);
}
float SmearFollow(int32_t amount) {
    return static_cast<float>(1.0 - static_cast<double>(std::max(1, amount)) * static_cast<double>(1.0f / 102.0f));
}

FormPair OutlierBlendForms(int64_t threshold, const std::string &setting) {
    return {"OutlierBlendRegion " + setting,
            [threshold](const PixelRegion &r) { EXPECT_TRUE(OutlierBlendRegion(r, threshold)); },
            [threshold](const PixelRegion &r) { OutlierBlendRegionPlain(r, threshold); }};
}

FormPair SmearForms(float follow, const std::string &setting) {
    return {"SmearRegion " + setting, [follow](const PixelRegion &r) { EXPECT_TRUE(SmearRegion(r, follow)); },
            [follow](const PixelRegion &r) { SmearRegionPlain(r, follow); }};
}

// The routines without a setting, each as its fast and its plain form.
std::vector<FormPair> FormsWithoutSetting() {
    return {
        {"SharpenRegion", [](const PixelRegion &r) { EXPECT_TRUE(SharpenRegion(r)); },
         [](const PixelRegion &r) { SharpenRegionPlain(r); }},
        {"SelectiveBlurRegion", [](const PixelRegion &r) { EXPECT_TRUE(SelectiveBlurRegion(r)); },
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             SelectiveBlurRegionPlain(r, scratch.Data());
         }},
        {"OutlineEdgesRegion", [](const PixelRegion &r) { EXPECT_TRUE(OutlineEdgesRegion(r)); },
         [](const PixelRegion &r) { OutlineEdgesRegionPlain(r); }},
        {"PosterizeRegion", [](const PixelRegion &r) { EXPECT_TRUE(PosterizeRegion(r)); },
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             PosterizeRegionPlain(r, scratch.Data());
         }},
        {"PosterizeRegionUsing",
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             PosterizeRegionUsing(r, scratch.Data());
         },
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             PosterizeRegionPlain(r, scratch.Data());
         }},
        {"CarveRegion", [](const PixelRegion &r) { EXPECT_TRUE(CarveRegion(r)); },
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             CarveRegionPlain(r, scratch.Data());
         }},
        {"CarveRegionUsing",
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             CarveRegionUsing(r, scratch.Data());
         },
         [](const PixelRegion &r) {
             PictureCopy scratch(r.height, r.stride);
             CarveRegionPlain(r, scratch.Data());
         }},
    };
}

}  // namespace

class NeighbourhoodFastForms : public EveryVectorLevel {};

INSTANTIATE_EVERY_VECTOR_LEVEL(NeighbourhoodFastForms);

TEST_P(NeighbourhoodFastForms, MatchPlainFormsWithoutSetting) {
    for (const FormPair &forms : FormsWithoutSetting()) ExpectFastMatchesPlain(forms);
}

// Large enough for the work to be shared out between two threads: the
// rows on either side of the cut between two bands must still be read as
// they were, and Smear's columns must each stay one chain.
TEST_P(NeighbourhoodFastForms, MatchPlainFormsOnTwoThreads) {
    std::vector<FormPair> forms = FormsWithoutSetting();
    forms.push_back(OutlierBlendForms(30, "threshold 30"));
    forms.push_back(SmearForms(SmearFollow(50), "amount 50"));
    std::mt19937 generator(4712);
    const int32_t width = 601, height = 600;
    PixelBuffer original(width, height);
    Fill(original, generator, false);
    // The upper half within a narrow band, so that every routine has work
    // on both sides of the cut.
    for (uint32_t y = 0; y < height / 2; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                original.At(x, y)[channel] = static_cast<uint8_t>(100 + original.At(x, y)[channel] % 16);
    for (const Region &region : {WholeRegion(original), Region{2, 1, 599, 600}})
        for (const FormPair &pair : forms) {
            PixelBuffer fast = original, plain = original;
            pair.fast(RegionOf(fast, region));
            pair.plain(RegionOf(plain, region));
            ExpectSameBytes(plain, fast, pair.name + " " + Describe(region));
        }
}

// One row of pixels with black between them: every other pixel's
// neighbours' mean is 0, so its own bytes are the differences the edge
// measure weighs. Every combination of differences up to 95 is tried,
// beyond the largest that still changes the result on its own.
TEST_P(NeighbourhoodFastForms, EdgeMeasureMatchesPlainForEveryDifference) {
    constexpr int32_t kLargest = 95;
    const int32_t width = 2 * (kLargest + 1) * (kLargest + 1) * (kLargest + 1) + 1;
    PixelBuffer original(width, 1);
    original.FillUniform(0, 0, 0);
    uint32_t x = 1;
    for (int32_t blue = 0; blue <= kLargest; ++blue)
        for (int32_t green = 0; green <= kLargest; ++green)
            for (int32_t red = 0; red <= kLargest; ++red, x += 2) {
                uint8_t *pixel = original.At(x, 0);
                pixel[0] = static_cast<uint8_t>(blue);
                pixel[1] = static_cast<uint8_t>(green);
                pixel[2] = static_cast<uint8_t>(red);
            }
    PixelBuffer fast = original, plain = original;
    EXPECT_TRUE(OutlineEdgesRegion(WholeRegionOf(fast)));
    EXPECT_TRUE(OutlineEdgesRegionPlain(WholeRegionOf(plain)));
    ExpectSameBytes(plain, fast, "every difference");
}

TEST_P(NeighbourhoodFastForms, OutlierBlendMatchesPlainAtEverySetting) {
    for (int32_t amount = -5; amount <= 137; ++amount)
        ExpectFastMatchesPlain(OutlierBlendForms(AntialiasThreshold(amount), "amount " + std::to_string(amount)));
}

TEST_P(NeighbourhoodFastForms, OutlierBlendMatchesPlainAtExtremeThresholds) {
    for (int64_t threshold :
         {int64_t{-4000000000}, int64_t{-2}, int64_t{-1}, int64_t{0}, int64_t{255}, int64_t{256}, int64_t{4000000000}})
        ExpectFastMatchesPlain(OutlierBlendForms(threshold, "threshold " + std::to_string(threshold)));
}

TEST_P(NeighbourhoodFastForms, SmearMatchesPlainAtEverySetting) {
    for (int32_t amount = -5; amount <= 137; ++amount)
        ExpectFastMatchesPlain(SmearForms(SmearFollow(amount), "amount " + std::to_string(amount)));
}
