// SPDX-License-Identifier: GPL-3.0-or-later
// The outline drawing and the Outline and Shade plug-ins built on it: the
// edge stage against a plain version written here, the lifts a Threshold
// chooses, and the plug-ins against their steps done one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "LineAndPaint.h"
#include "PluginHarness.h"
#include "RegionChecks.h"

namespace {

// The eight neighbours in the order they are summed: above, below, right,
// left, upper-left, upper-right, lower-right, lower-left.
const std::array<std::pair<int, int>, 8> kNeighbourSteps = {
    {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// The edge measure written out plainly: per channel d = (own - mean) * 32,
// dropped below 120; g the grey level of the three d, clamped; 255 - g to
// all channels. A pixel without neighbours is left as it is.
void DrawEdgesByHand(PixelBuffer &picture, const Region &r) {
    const PixelBuffer snapshot = picture;
    auto at = [&](uint32_t x, uint32_t y, int channel) {
        return snapshot.bytes[x * 3 + static_cast<size_t>(snapshot.height - 1 - y) * snapshot.stride + channel];
    };
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            int sum[3] = {0, 0, 0}, count = 0;
            for (const auto &[dx, dy] : kNeighbourSteps) {
                const int64_t nx = int64_t(x) + dx, ny = int64_t(y) + dy;
                if (nx < r.x0 || nx >= r.x1 || ny < r.y0 || ny >= r.y1) continue;
                for (int channel = 0; channel < 3; ++channel) sum[channel] += at(uint32_t(nx), uint32_t(ny), channel);
                ++count;
            }
            if (count == 0) continue;
            int d[3];
            for (int channel = 0; channel < 3; ++channel) {
                d[channel] = (at(x, y, channel) - sum[channel] / count) * 32;
                if (d[channel] < 120) d[channel] = 0;
            }
            const double grey = double(0.3f) * d[1] + double(0.59f) * d[2] + double(0.11f) * d[0];
            const int64_t g = std::clamp<int64_t>(static_cast<int64_t>(grey), 0, 255);
            for (int channel = 0; channel < 3; ++channel) picture.At(x, y)[channel] = uint8_t(255 - g);
        }
}

// The outline drawing stage by stage. The glow and the smoothing pass are
// routines with tests of their own; the inversion and the edges are done
// here by hand.
void OutlineByHand(PixelBuffer &picture, const Region &r, int32_t lift, BlurPass blur) {
    ASSERT_TRUE(GlowOverlayRegion(RegionOf(picture, r), lift, blur));
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel) picture.At(x, y)[channel] = 255 - picture.At(x, y)[channel];
    DrawEdgesByHand(picture, r);
    NeighbourBlurInPlace(RegionOf(picture, r));
}

void KeepDarkerByHand(PixelBuffer &picture, PixelBuffer &copy, const Region &r) {
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            const uint8_t darker = std::min(picture.At(x, y)[0], copy.At(x, y)[0]);
            for (int channel = 0; channel < 3; ++channel) picture.At(x, y)[channel] = darker;
        }
}

// Outline's Filter in its plain order: draw the picture, then the copy,
// keep the darker.
void OutlinePluginByHand(PixelBuffer &picture, const Region &r, OutlineLifts lifts) {
    PixelBuffer copy = picture;
    OutlineByHand(picture, r, lifts.picture, NeighbourBlurInPlace);
    OutlineByHand(copy, r, lifts.copy, NeighbourBlurInPlace);
    KeepDarkerByHand(picture, copy, r);
}

// Shade's Filter in its plain order: the two drawings with the other glow
// form, the darker of them also into the shading buffer, fifteen blurs of
// it, a half blend, darkening by 40 and contrast 1.5.
void ShadePluginByHand(PixelBuffer &picture, const Region &r, OutlineLifts lifts) {
    PixelBuffer copy = picture;
    OutlineByHand(picture, r, lifts.picture, NeighbourBlur);
    OutlineByHand(copy, r, lifts.copy, NeighbourBlur);
    KeepDarkerByHand(picture, copy, r);
    PixelBuffer shading = picture;
    for (int pass = 0; pass < 15; ++pass) ASSERT_TRUE(NeighbourBlur(RegionOf(shading, r)));
    BlendRegions(RegionOf(picture, r), shading.data(), 0.5f);
    OffsetRegion(RegionOf(picture, r), -40);
    ContrastRegion(RegionOf(picture, r), 1.5f);
}

// Random noise makes nearly every pixel an edge; pictures whose channels
// differ by a few levels keep the edge measure near its threshold, where
// the lifts and glow forms show.
// For each size, one picture of random noise and one of gentle noise.
std::vector<PixelBuffer> TestPictures(const std::vector<std::pair<int32_t, int32_t>> &sizes, std::mt19937 &generator) {
    std::vector<PixelBuffer> pictures;
    for (const auto &[width, height] : sizes) {
        pictures.emplace_back(width, height);
        pictures.back().FillRandom(generator);
        pictures.emplace_back(width, height);
        for (uint8_t &byte : pictures.back().bytes) byte = static_cast<uint8_t>(100 + generator() % 12);
    }
    return pictures;
}

struct LiftCase {
    int32_t threshold;
    OutlineLifts lifts;
};

// Threshold * 2.55 (single precision, just below 2.55) truncated, at least 1;
// above T = 128 the picture gets 2 (T - 128) and the copy 255, else 0 and 2 T.
const std::vector<LiftCase> kLiftCases = {
    {0, {0, 2}},    {-7, {0, 2}},    {20, {0, 100}},    {50, {0, 254}},
    {51, {4, 255}}, {60, {48, 255}}, {100, {252, 255}}, {INT_MIN, {0, 2}},
};

TEST(OutlineLifts, FollowTheThreshold) {
    for (const LiftCase &c : kLiftCases) {
        const OutlineLifts lifts = ChooseOutlineLifts(c.threshold);
        EXPECT_EQ(lifts.picture, c.lifts.picture) << c.threshold;
        EXPECT_EQ(lifts.copy, c.lifts.copy) << c.threshold;
    }
}

TEST(OutlineRegion, MatchesTheStagesDoneByHand) {
    std::mt19937 generator(11);
    for (const BlurPass blur : {BlurPass(NeighbourBlurInPlace), BlurPass(NeighbourBlur)})
        for (const int32_t lift : {0, 2, 4, 100, 254, 255, 256})
            for (PixelBuffer picture : TestPictures(AwkwardSizes(), generator)) {
                const Region r = RandomRegion(generator, picture.width, picture.height);
                PixelBuffer expected = picture;
                OutlineByHand(expected, r, lift, blur);
                ASSERT_TRUE(OutlineRegion(RegionOf(picture, r), lift, blur));
                ExpectSameBytes(expected, picture, Describe(r) + " lift " + std::to_string(lift));
            }
}

using FilterByHand = void (*)(PixelBuffer &, const Region &, OutlineLifts);
struct LinePlugin {
    const char *name;
    FilterByHand byHand;
};
const std::vector<LinePlugin> kLinePlugins = {{"Outline", OutlinePluginByHand}, {"Shade", ShadePluginByHand}};

TEST(OutlineAndShadePlugins, MatchTheirStepsWithTheLiftsOfEachThreshold) {
    std::mt19937 generator(23);
    for (const LinePlugin &plugin : kLinePlugins)
        for (const LiftCase &c : kLiftCases)
            for (PixelBuffer picture : TestPictures({{13, 11}, {6, 1}, {1, 1}, {24, 17}}, generator)) {
                const Region r = RandomRegion(generator, picture.width, picture.height);
                PixelBuffer expected = picture;
                plugin.byHand(expected, r, c.lifts);
                ApplyPluginFile(FindProgramPlugin(plugin.name), picture, {r.x0, r.y0, r.x1, r.y1, &c.threshold, 1});
                ExpectSameBytes(
                    expected, picture,
                    std::string(plugin.name) + " Threshold " + std::to_string(c.threshold) + " " + Describe(r));
            }
}

TEST(OutlineAndShadePlugins, WithoutSettingActAsThresholdZero) {
    std::mt19937 generator(29);
    const int32_t zero = 0;
    for (const LinePlugin &plugin : kLinePlugins) {
        PixelBuffer withoutSetting(9, 7), withZero(9, 7);
        withoutSetting.FillRandom(generator);
        withZero = withoutSetting;
        ApplyPluginWhole(FindProgramPlugin(plugin.name), withoutSetting);
        ApplyPluginWhole(FindProgramPlugin(plugin.name), withZero, &zero);
        ExpectSameBytes(withZero, withoutSetting, plugin.name);
    }
}

TEST(OutlineAndShadePlugins, HugeSettingsActLikeTheirEnds) {
    // Every lift from 255 up whitens the glow completely, and every
    // Threshold below 1 gives T = 1; the extremes must not overflow.
    std::mt19937 generator(31);
    for (const LinePlugin &plugin : kLinePlugins)
        for (const auto &[extreme, ordinary] : {std::pair{INT_MAX, 1000}, std::pair{INT_MIN, 0}}) {
            PixelBuffer picture(9, 7);
            picture.FillRandom(generator);
            PixelBuffer expected = picture;
            ApplyPluginWhole(FindProgramPlugin(plugin.name), picture, &extreme);
            ApplyPluginWhole(FindProgramPlugin(plugin.name), expected, &ordinary);
            ExpectSameBytes(expected, picture, std::string(plugin.name) + " at " + std::to_string(extreme));
        }
}

TEST(OutlineAndShadePlugins, TurnAUniformRectangleWhite) {
    std::mt19937 generator(37);
    const std::vector<std::array<uint8_t, 3>> colours = {{0, 0, 0}, {255, 255, 255}, {12, 200, 99}, {128, 127, 129}};
    for (const LinePlugin &plugin : kLinePlugins)
        for (const auto &colour : colours)
            for (const int32_t threshold : {0, 50, 51, 100}) {
                PixelBuffer picture(11, 9);
                picture.FillRandom(generator);
                const Region r{2, 1, 9, 8};
                for (uint32_t x = r.x0; x < r.x1; ++x)
                    for (uint32_t y = r.y0; y < r.y1; ++y) std::copy(colour.begin(), colour.end(), picture.At(x, y));
                ApplyPluginFile(FindProgramPlugin(plugin.name), picture, {r.x0, r.y0, r.x1, r.y1, &threshold, 1});
                for (uint32_t x = r.x0; x < r.x1; ++x)
                    for (uint32_t y = r.y0; y < r.y1; ++y)
                        ASSERT_EQ(std::vector<uint8_t>(picture.At(x, y), picture.At(x, y) + 3),
                                  std::vector<uint8_t>(3, 255))
                            << plugin.name << " at " << x << "," << y << " Threshold " << threshold;
            }
}

TEST(OutlineAndShadePlugins, GiveGreyPixels) {
    std::mt19937 generator(41);
    for (const LinePlugin &plugin : kLinePlugins)
        for (const auto &[width, height] : AwkwardSizes())
            for (const int32_t threshold : {0, 50, 51, 100}) {
                PixelBuffer picture(width, height);
                picture.FillRandom(generator);
                const Region r = RandomRegion(generator, width, height);
                ApplyPluginFile(FindProgramPlugin(plugin.name), picture, {r.x0, r.y0, r.x1, r.y1, &threshold, 1});
                for (uint32_t x = r.x0; x < r.x1; ++x)
                    for (uint32_t y = r.y0; y < r.y1; ++y) {
                        const uint8_t *pixel = picture.At(x, y);
                        ASSERT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2])
                            << plugin.name << " at " << x << "," << y << " in " << Describe(r);
                    }
            }
}

}  // namespace
