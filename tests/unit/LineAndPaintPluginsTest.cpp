// SPDX-License-Identifier: GPL-3.0-or-later
// What the six line and paint plug-ins share: their exports, that they keep
// to the rectangle both in what they write and in what they read, and that
// they leave the picture alone when their memory cannot be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LineAndPaint.h"
#include "PluginHarness.h"
#include "PluginLibrary.h"
#include "RegionChecks.h"

namespace {

// Runs each plug-in of one shared table through its built library file and compares picture bytes
// before and after. The tests cover the exported symbols, writes outside the rectangle, reads
// outside it, the one-pixel case and failed allocation. Reads are detected indirectly: two
// pictures that agree only inside the rectangle must still agree there after the same call. The
// last test calls the routines directly instead, because it also checks the success value they
// return.
struct PluginCase {
    const char *name;
    const char *category;
    // Empty for a plug-in that exports no Properties function; the export test picks its expected
    // symbols by this.
    std::vector<std::string> parameters;
};

const std::vector<PluginCase> &LineAndPaintPlugins() {
    static const std::vector<PluginCase> plugins = {
        {"Outline", "Sketch", {"Threshold"}}, {"Shade", "Sketch", {"Threshold"}}, {"Linocut", "Sketch", {}},
        {"Posterize", "Artistic", {}},        {"Impasto", "Artistic", {}},        {"Crayon", "Artistic", {}},
    };
    return plugins;
}

std::string PathOf(const PluginCase &plugin) {
    return ProgramFolderPath(std::string("Filters/") + plugin.category + "/" + plugin.name + ".DLL");
}

// Gives every byte outside the rectangle (padding included) a new value.
void ScrambleOutside(PixelBuffer &picture, const Region &region, std::mt19937 &generator) {
    // Rows are stored bottom first, so the memory row is turned into y from the top. With a stride
    // of 16 and a height of 4, byte 20 is row 1, column 4, which is x = 1, y = 2.
    for (size_t i = 0; i < picture.bytes.size(); ++i) {
        const size_t row = i / picture.stride, column = i % picture.stride;
        const uint32_t x = static_cast<uint32_t>(column / 3);
        const uint32_t y = static_cast<uint32_t>(picture.height - 1 - static_cast<int64_t>(row));
        if (column < static_cast<size_t>(picture.width) * 3 && region.Contains(x, y)) continue;
        picture.bytes[i] = static_cast<uint8_t>(generator());
    }
}

// The rectangle's pixels of a picture, in order.
std::vector<uint8_t> InsideOf(PixelBuffer &picture, const Region &region) {
    std::vector<uint8_t> inside;
    // Goes column by column; the order does not matter as long as both pictures being compared are
    // collected the same way.
    for (uint32_t x = region.x0; x < region.x1; ++x)
        for (uint32_t y = region.y0; y < region.y1; ++y)
            inside.insert(inside.end(), picture.At(x, y), picture.At(x, y) + 3);
    return inside;
}

TEST(LineAndPaintPlugins, ExportFilterTheStopFlagAndPropertiesWithTheirParameterName) {
    for (const PluginCase &plugin : LineAndPaintPlugins()) {
        SCOPED_TRACE(plugin.name);
        const std::string path = PathOf(plugin);
        ASSERT_TRUE(FileExists(path)) << path;
        std::vector<std::string> symbols = ExportedSymbols(path);
        // The order of a library's symbol table is not part of the contract, so both lists are
        // compared sorted. The comparison is exact, so a helper exported by accident fails as
        // well.
        std::sort(symbols.begin(), symbols.end());
        const std::vector<std::string> expected =
            plugin.parameters.empty() ? std::vector<std::string>{"Filter", "FilterStopFlag"}
                                      : std::vector<std::string>{"Filter", "FilterStopFlag", "Properties"};
        EXPECT_EQ(symbols, expected);
        EXPECT_EQ(ParameterNamesOf(path), plugin.parameters);

        PluginLibrary library;
        ASSERT_TRUE(library.Load(path)) << library.LastError();
        if (PropertiesProc properties = library.Properties()) {
            // The plug-ins that have Properties list a single parameter, at index 0, so 1 and -1
            // are the nearest indexes outside the range and must end the listing with null.
            EXPECT_EQ(properties(1), nullptr);
            EXPECT_EQ(properties(-1), nullptr);
        }
    }
}

TEST(LineAndPaintPlugins, ChangeNothingOutsideTheRectangle) {
    const int32_t zero = 0, hundred = 100;
    for (const PluginCase &plugin : LineAndPaintPlugins()) {
        SCOPED_TRACE(plugin.name);
        // The null entry covers a call without a setting, beside the values 0 and 100.
        ExpectPluginChangesOnlyRegion(plugin.name, {nullptr, &zero, &hundred});
    }
}

TEST(LineAndPaintPlugins, ReadNothingOutsideTheRectangle) {
    std::mt19937 generator(77);
    const int32_t setting = 51;
    for (const PluginCase &plugin : LineAndPaintPlugins())
        for (const auto &[width, height] : AwkwardSizes()) {
            SCOPED_TRACE(std::string(plugin.name) + " " + std::to_string(width) + "x" + std::to_string(height));
            PixelBuffer first(width, height);
            first.FillRandom(generator);
            const Region region = RandomRegion(generator, width, height);
            // Copied before any plug-in runs, so both pictures start with the same pixels inside
            // the rectangle and differ only around it.
            PixelBuffer second = first;
            ScrambleOutside(second, region, generator);
            const PluginCall call{region.x0, region.y0, region.x1, region.y1, &setting, 1};
            ApplyPluginFile(PathOf(plugin), first, call);
            // Both runs get the same rectangle and setting. The comparison therefore also relies
            // on a plug-in giving the same result for the same input; one that drew fresh random
            // numbers on each call would fail here.
            ApplyPluginFile(PathOf(plugin), second, call);
            // Only the inside is compared, since the outside was made different on purpose.
            EXPECT_EQ(InsideOf(first, region), InsideOf(second, region)) << Describe(region);
        }
}

TEST(LineAndPaintPlugins, OnePixelRectangleIsLeftAloneByThePaintPlugins) {
    std::mt19937 generator(5);
    // Outline and Shade, the two plug-ins with a threshold, are not held to this rule.
    for (const char *name : {"Linocut", "Posterize", "Impasto", "Crayon"}) {
        SCOPED_TRACE(name);
        PixelBuffer picture(5, 4);
        picture.FillRandom(generator);
        const PixelBuffer before = picture;
        // The upper bounds are exclusive, so 2, 1, 3, 2 is the single pixel at x = 2, y = 1, with
        // neighbours on every side that could have bled into it.
        ApplyPluginFile(FindProgramPlugin(name), picture, {2, 1, 3, 2});
        ExpectSameBytes(before, picture, name);
    }
}

// A picture that claims 2^30 rows of 2^30 bytes, of which the rectangle
// uses only the bottom row in memory: no scratch copy of it can be had.
struct UnallocatablePicture {
    static constexpr int32_t kHuge = 1 << 30;
    PixelBuffer strip{7, 1};
    // The last row from the top is the first in memory: y = kHuge - 1 gives memory row 0, the only
    // one the strip really has. Columns 1 to 5 leave one real pixel free on either side. Moving
    // the rectangle up by one row would address memory 2^30 bytes past the strip.
    Region region{1, kHuge - 1, 6, kHuge};
    void Apply(const std::string &path, const int32_t *setting) {
        PluginLibrary library;
        ASSERT_TRUE(library.Load(path)) << library.LastError();
        // The width is the true one; only the height and the stride are exaggerated, so a full
        // copy would need 2^60 bytes.
        library.Filter()(strip.data(), region.x0, region.y0, region.x1, region.y1, strip.width, kHuge, kHuge, setting,
                         setting ? 1 : 0);
    }
};

#if defined(__SANITIZE_ADDRESS__)
// Has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave the test running.
#define SKIP_UNDER_ADDRESS_SANITIZER() GTEST_SKIP() << "the address sanitizer aborts on huge allocations"
#else
#define SKIP_UNDER_ADDRESS_SANITIZER() (void)0
#endif

TEST(LineAndPaintPlugins, LeaveThePictureAsItWasWhenMemoryRunsOut) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    std::mt19937 generator(3);
    const int32_t setting = 100;
    for (const PluginCase &plugin : LineAndPaintPlugins()) {
        SCOPED_TRACE(plugin.name);
        UnallocatablePicture picture;
        picture.strip.FillRandom(generator);
        const PixelBuffer before = picture.strip;
        picture.Apply(PathOf(plugin), &setting);
        // The plug-in call reports nothing that is checked here, so unchanged bytes are the only
        // sign that it gave up before writing.
        ExpectSameBytes(before, picture.strip, plugin.name);
    }
}

TEST(LineAndPaintRoutines, ReportFailureAndChangeNothingWhenMemoryRunsOut) {
    SKIP_UNDER_ADDRESS_SANITIZER();
    using Routine = std::function<bool(const PixelRegion &)>;
    // OutlineRegion also takes a threshold and a blur function, so a lambda fills these in to give
    // it the same one-argument form as the others.
    const std::vector<std::pair<const char *, Routine>> routines = {
        {"PosterizeRegion", PosterizeRegion},
        {"CarveRegion", CarveRegion},
        {"PaintRegion", PaintRegion},
        {"OutlineRegion", [](const PixelRegion &region) { return OutlineRegion(region, 10, NeighbourBlurInPlace); }},
    };
    std::mt19937 generator(4);
    for (const auto &[name, routine] : routines) {
        UnallocatablePicture picture;
        picture.strip.FillRandom(generator);
        const PixelBuffer before = picture.strip;
        const Region &r = picture.region;
        // The failure must come back as false, not as an exception, which would end the test
        // before the bytes are compared.
        EXPECT_FALSE(
            routine(RegionOf(picture.strip.data(), r, UnallocatablePicture::kHuge, UnallocatablePicture::kHuge)))
            << name;
        ExpectSameBytes(before, picture.strip, name);
    }
}

}  // namespace
