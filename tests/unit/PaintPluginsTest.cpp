// SPDX-License-Identifier: GPL-3.0-or-later
// Posterizing, carving and the paint routine made of the two, with the
// Posterize, Linocut, Impasto and Crayon plug-ins, against plain versions
// written here from the description of each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "LineAndPaint.h"
#include "PluginHarness.h"
#include "RegionChecks.h"

namespace {

using Channels = std::array<int, 3>;  // blue, green, red

// The picture as grid[y][x], y counted from the top.
using Grid = std::vector<std::vector<Channels>>;

Grid GridOf(PixelBuffer &picture) {
    Grid grid(picture.height, std::vector<Channels>(picture.width));
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            for (int channel = 0; channel < 3; ++channel) grid[y][x][channel] = picture.At(x, y)[channel];
    return grid;
}

void StoreRegion(PixelBuffer &picture, const Grid &grid, const Region &r) {
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel)
                picture.At(x, y)[channel] = static_cast<uint8_t>(std::clamp(grid[y][x][channel], 0, 255));
}

// The integer mean of each channel over the neighbours inside the
// rectangle (the pixel itself not counted); false when there are none.
bool NeighbourMeans(const Grid &grid, const Region &r, uint32_t x, uint32_t y, Channels &mean) {
    Channels sum{0, 0, 0};
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int64_t nx = int64_t(x) + dx, ny = int64_t(y) + dy;
            if ((dx == 0 && dy == 0) || nx < r.x0 || nx >= r.x1 || ny < r.y0 || ny >= r.y1) continue;
            for (int channel = 0; channel < 3; ++channel) sum[channel] += grid[ny][nx][channel];
            ++count;
        }
    if (count == 0) return false;
    for (int channel = 0; channel < 3; ++channel) mean[channel] = sum[channel] / count;
    return true;
}

// One in-place pass mixing each pixel by the single-precision 0.2 towards
// the pixels above, below, right and left, rounding down after each mix;
// columns outer, so the pixels above and to the left are already mixed.
void SoftenByHand(PixelBuffer &picture, const Region &r) {
    Grid grid = GridOf(picture);
    auto mix = [](int c, int n) { return static_cast<int>(std::floor(c + (n - c) * static_cast<double>(0.2f))); };
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel) {
                int &c = grid[y][x][channel];
                if (y > r.y0) c = mix(c, grid[y - 1][x][channel]);
                if (y + 1 < r.y1) c = mix(c, grid[y + 1][x][channel]);
                if (x + 1 < r.x1) c = mix(c, grid[y][x + 1][channel]);
                if (x > r.x0) c = mix(c, grid[y][x - 1][channel]);
            }
    StoreRegion(picture, grid, r);
}

// Each channel becomes its neighbours' mean, below 110 black, above 230 white.
void PosterizeByHand(PixelBuffer &picture, const Region &r) {
    const Grid before = GridOf(picture);
    Grid after = before;
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            Channels mean;
            if (!NeighbourMeans(before, r, x, y, mean)) continue;
            for (int channel = 0; channel < 3; ++channel)
                after[y][x][channel] = mean[channel] < 110 ? 0 : mean[channel] > 230 ? 255 : mean[channel];
        }
    StoreRegion(picture, after, r);
    SoftenByHand(picture, r);
}

// Every channel gains the same push: the sum, green then red then blue, of
// (v - mean) * (v * 0.1) times the grey weight 0.3, 0.59, 0.11 of that
// channel, truncated; clamped when stored.
void CarveByHand(PixelBuffer &picture, const Region &r) {
    const Grid before = GridOf(picture);
    Grid after = before;
    const int order[3] = {1, 2, 0};
    const double weight[3] = {0.11f, 0.3f, 0.59f};
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y) {
            Channels mean;
            if (!NeighbourMeans(before, r, x, y, mean)) continue;
            double push = 0;
            for (int channel : order) {
                const int v = before[y][x][channel];
                push += (v - mean[channel]) * (v * static_cast<double>(0.1f)) * weight[channel];
            }
            for (int channel = 0; channel < 3; ++channel)
                after[y][x][channel] = before[y][x][channel] + static_cast<int>(std::trunc(push));
        }
    StoreRegion(picture, after, r);
    SoftenByHand(picture, r);
}

void PaintByHand(PixelBuffer &picture, const Region &r) {
    PosterizeByHand(picture, r);
    CarveByHand(picture, r);
}

void InvertByHand(PixelBuffer &picture, const Region &r) {
    for (uint32_t x = r.x0; x < r.x1; ++x)
        for (uint32_t y = r.y0; y < r.y1; ++y)
            for (int channel = 0; channel < 3; ++channel) picture.At(x, y)[channel] = 255 - picture.At(x, y)[channel];
}

void ImpastoByHand(PixelBuffer &picture, const Region &r) {
    InvertByHand(picture, r);
    PaintByHand(picture, r);
    InvertByHand(picture, r);
}

using ByHand = void (*)(PixelBuffer &, const Region &);
using Routine = bool (*)(const PixelRegion &);

// Random pictures of awkward sizes, padding included, several random
// rectangles each (one-pixel ones among them).
template <typename Apply>
void CompareOnRandomPictures(ByHand byHand, Apply apply, const std::string &what, unsigned start) {
    std::mt19937 generator(start);
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 4; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region r = RandomRegion(generator, width, height);
            PixelBuffer expected = picture;
            byHand(expected, r);
            apply(picture, r);
            ExpectSameBytes(expected, picture,
                            what + " on " + std::to_string(width) + "x" + std::to_string(height) + ", " + Describe(r));
        }
}

TEST(PaintRoutines, MatchTheirPlainVersions) {
    const std::vector<std::tuple<const char *, Routine, ByHand>> routines = {
        {"PosterizeRegion", PosterizeRegion, PosterizeByHand},
        {"CarveRegion", CarveRegion, CarveByHand},
        {"PaintRegion", PaintRegion, PaintByHand},
    };
    for (const auto &[name, routine, byHand] : routines)
        CompareOnRandomPictures(
            byHand, [routine](PixelBuffer &p, const Region &r) { ASSERT_TRUE(routine(RegionOf(p, r))); }, name, 101);
}

TEST(PaintRoutines, CarvingMatchesItsPlainVersionAroundABlackDot) {
    // A black pixel in a bright area is never pushed (its own values are
    // factors of the push), while its bright neighbours are pushed far
    // beyond 255: the clamp and the zero push, which random pictures seldom
    // show this plainly.
    PixelBuffer picture(5, 5);
    picture.FillUniform(200, 200, 200);
    std::fill(picture.At(2, 2), picture.At(2, 2) + 3, 0);
    PixelBuffer expected = picture;
    CarveByHand(expected, WholeRegion(picture));
    ASSERT_TRUE(CarveRegion(WholeRegionOf(picture)));
    ExpectSameBytes(expected, picture, "carved black dot");
}

struct PluginCase {
    const char *name;
    ByHand byHand;
};
const std::vector<PluginCase> kPaintPlugins = {
    {"Posterize", PosterizeByHand}, {"Linocut", CarveByHand}, {"Crayon", PaintByHand}, {"Impasto", ImpastoByHand}};

TEST(PaintPlugins, MatchTheirPlainVersionsWithOrWithoutSetting) {
    const int32_t hundred = 100;
    for (const PluginCase &plugin : kPaintPlugins) {
        const std::string path = FindProgramPlugin(plugin.name);
        ASSERT_FALSE(path.empty()) << plugin.name;
        for (const int32_t *setting : {static_cast<const int32_t *>(nullptr), &hundred})
            CompareOnRandomPictures(
                plugin.byHand,
                [&](PixelBuffer &p, const Region &r) {
                    ApplyPluginFile(path, p, {r.x0, r.y0, r.x1, r.y1, setting, setting ? 1 : 0});
                },
                plugin.name, 202);
    }
}

struct UniformCase {
    const char *plugin;
    Channels colour, expected;
};

TEST(PaintPlugins, ThresholdEachChannelOfAUniformRectangle) {
    const std::vector<UniformCase> cases = {
        {"Posterize", {100, 150, 240}, {0, 150, 255}}, {"Posterize", {109, 110, 230}, {0, 110, 230}},
        {"Posterize", {231, 0, 255}, {255, 0, 255}},   {"Crayon", {109, 110, 231}, {0, 110, 255}},
        {"Crayon", {230, 255, 0}, {230, 255, 0}},      {"Impasto", {146, 145, 24}, {255, 145, 0}},
        {"Impasto", {25, 0, 255}, {25, 0, 255}},       {"Linocut", {3, 128, 250}, {3, 128, 250}},
    };
    std::mt19937 generator(303);
    for (const UniformCase &c : cases) {
        // A uniform rectangle inside a random picture: its neighbourhoods
        // stop at its edge, so it stays uniform.
        PixelBuffer picture(9, 8);
        picture.FillRandom(generator);
        const Region r{1, 2, 8, 7};
        for (uint32_t x = r.x0; x < r.x1; ++x)
            for (uint32_t y = r.y0; y < r.y1; ++y)
                for (int channel = 0; channel < 3; ++channel) picture.At(x, y)[channel] = uint8_t(c.colour[channel]);
        ApplyPluginFile(FindProgramPlugin(c.plugin), picture, {r.x0, r.y0, r.x1, r.y1});
        for (uint32_t x = r.x0; x < r.x1; ++x)
            for (uint32_t y = r.y0; y < r.y1; ++y) {
                const Channels got{picture.At(x, y)[0], picture.At(x, y)[1], picture.At(x, y)[2]};
                ASSERT_EQ(got, c.expected) << c.plugin << " at " << x << "," << y;
            }
    }
}

TEST(PaintPlugins, CrayonIsImpastoBetweenTwoInversions) {
    std::mt19937 generator(404);
    for (const auto &[width, height] : AwkwardSizes()) {
        PixelBuffer crayon(width, height);
        crayon.FillRandom(generator);
        const Region r = RandomRegion(generator, width, height);
        PixelBuffer impasto = crayon;
        const PluginCall call{r.x0, r.y0, r.x1, r.y1};
        ApplyPluginFile(FindProgramPlugin("Crayon"), crayon, call);
        InvertByHand(impasto, r);
        ApplyPluginFile(FindProgramPlugin("Impasto"), impasto, call);
        InvertByHand(impasto, r);
        ExpectSameBytes(crayon, impasto, Describe(r));
    }
}

}  // namespace
