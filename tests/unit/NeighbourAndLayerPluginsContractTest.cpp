// SPDX-License-Identifier: GPL-3.0-or-later
// What Sharpen, Refine, Antialias, Smear, TV, Flare, Energize, Pointillism
// and Emboss export, and that each keeps to its rectangle: nothing outside
// it changes (padding included) and nothing outside it is read.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "AddressSpaceCap.h"
#include "PluginHarness.h"
#include "PluginLibrary.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

struct PluginCase {
    const char *name, *category;
    bool hasAmount;
    // Smear starts each column's running colour at the picture's top row,
    // also above the rectangle; that row is the one read outside it.
    bool readsTopRow;
};

const PluginCase kPlugins[] = {
    {"Sharpen", "Sharpen", false, false},     {"Refine", "Blur", true, false},
    {"Antialias", "Blur", true, false},       {"Smear", "Blur", true, true},
    {"TV", "Texture", true, false},           {"Emboss", "Texture", true, false},
    {"Flare", "Special", true, false},        {"Energize", "Special", true, false},
    {"Pointillism", "Artistic", true, false},
};

const int32_t kSettings[] = {0, 5, 50, 100};

std::vector<const int32_t *> SettingsToTry() {
    std::vector<const int32_t *> settings{nullptr};
    for (const int32_t &setting : kSettings) settings.push_back(&setting);
    return settings;
}

// Applies the plug-in, then again to the same picture with every pixel
// outside the rectangle (and the padding) replaced by other values, and
// expects the same rectangle both times.
void ExpectOutsideNotRead(const PluginCase &plugin, const int32_t *setting) {
    const std::string path = FindProgramPlugin(plugin.name);
    std::mt19937 generator(61);
    for (const auto &[width, height] : AwkwardSizes())
        for (int round = 0; round < 2; ++round) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            const Region region = RandomRegion(generator, width, height);
            PixelBuffer other = picture;
            PixelBuffer noise(width, height);
            noise.FillRandom(generator);
            for (size_t i = 0; i < other.bytes.size(); ++i) {
                const size_t row = i / other.stride, column = i % other.stride;
                const uint32_t x = static_cast<uint32_t>(column / 3), y = static_cast<uint32_t>(height - 1 - row);
                const bool inPicture = column < static_cast<size_t>(width) * 3;
                const bool mayBeRead = inPicture && (region.Contains(x, y) ||
                                                     (plugin.readsTopRow && y == 0 && x >= region.x0 && x < region.x1));
                if (!mayBeRead) other.bytes[i] = noise.bytes[i];
            }
            PluginCall call{region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0};
            ApplyPluginFile(path, picture, call);
            ApplyPluginFile(path, other, call);
            for (uint32_t x = region.x0; x < region.x1; ++x)
                for (uint32_t y = region.y0; y < region.y1; ++y)
                    for (int channel = 0; channel < 3; ++channel)
                        ASSERT_EQ(picture.At(x, y)[channel], other.At(x, y)[channel])
                            << plugin.name << " " << Describe(region) << " on " << width << "x" << height << " pixel "
                            << x << "," << y << " depends on what lies outside the rectangle";
        }
}

// In a child process whose address space is capped a few megabytes above
// what it uses, so that no whole-picture buffer of this 24 MB picture can
// be had: applies the plug-in and exits 0 when the picture is either
// unchanged or exactly what the plug-in makes with memory to spare (a
// plug-in working with row buffers may still get all it needs; heap the
// C library kept from earlier tests may serve too). Anything else is a
// half-done picture.
int ApplyWithoutMemory(const std::string &path) {
    const pid_t child = fork();
    if (child == 0) {
        PixelBuffer picture(4000, 2000);
        std::mt19937 generator(63);
        for (size_t i = 0; i < picture.bytes.size(); i += 4093) picture.bytes[i] = static_cast<uint8_t>(generator());
        const std::vector<uint8_t> before = picture.bytes;
        PluginLibrary library;
        if (!library.Load(path)) _exit(3);
        const int32_t amount = 100;
        PixelBuffer done = picture;
        library.Filter()(done.data(), 0, 0, 4000, 2000, done.width, done.height, done.stride, &amount, 1);
        const std::vector<uint8_t> expected = done.bytes;
        done = PixelBuffer(1, 1);
        if (!CapAddressSpace(8u << 20)) _exit(4);
        library.Filter()(picture.data(), 0, 0, 4000, 2000, picture.width, picture.height, picture.stride, &amount, 1);
        _exit(picture.bytes == before || picture.bytes == expected ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(NeighbourAndLayerPlugins, WithoutMemoryThePictureIsNeverHalfDone) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the cap allows";
#endif
    for (const PluginCase &plugin : kPlugins)
        EXPECT_EQ(ApplyWithoutMemory(FindProgramPlugin(plugin.name)), 0)
            << plugin.name << " (1: picture half done, 3: no load, 4: no cap, above 128: killed by a signal)";
}

TEST(NeighbourAndLayerPlugins, ExportOnlyFilterTheStopFlagAndTheirAmount) {
    for (const PluginCase &plugin : kPlugins) ExpectPluginContract(plugin.name, plugin.category, plugin.hasAmount);
}

TEST(NeighbourAndLayerPlugins, ChangeNothingOutsideTheRectangle) {
    for (const PluginCase &plugin : kPlugins) ExpectPluginChangesOnlyRegion(plugin.name, SettingsToTry());
}

TEST(NeighbourAndLayerPlugins, ReadNothingOutsideTheRectangle) {
    for (const PluginCase &plugin : kPlugins)
        for (const int32_t *setting : SettingsToTry()) ExpectOutsideNotRead(plugin, setting);
}

TEST(NeighbourAndLayerPlugins, EmptyRectanglesChangeNothing) {
    std::mt19937 generator(62);
    PixelBuffer picture(6, 5);
    picture.FillRandom(generator);
    const int32_t amount = 100;
    for (const PluginCase &plugin : kPlugins)
        for (PluginCall call : {PluginCall{3, 0, 3, 5}, PluginCall{0, 4, 6, 2}, PluginCall{5, 1, 1, 3}}) {
            PixelBuffer result = picture;
            call.params = &amount, call.count = 1;
            ApplyPluginFile(FindProgramPlugin(plugin.name), result, call);
            ExpectSameBytes(picture, result, std::string(plugin.name) + " on an empty rectangle");
        }
}
