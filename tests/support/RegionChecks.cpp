// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include "PluginHarness.h"
#include "PluginLibrary.h"

// The right and bottom edges are printed as stored, one past the last pixel: the whole of a 3 x 5
// picture reads "rectangle 0,0 - 3,5".
std::string Describe(const Region &region) {
    std::ostringstream text;
    text << "rectangle " << region.x0 << "," << region.y0 << " - " << region.x1 << "," << region.y1;
    return text.str();
}

// The edges are passed on unchecked, so the caller must keep them inside the picture that height
// and stride describe.
PixelRegion RegionOf(uint8_t *pixels, const Region &region, int32_t height, int32_t stride) {
    return PixelRegion{pixels, height, stride, region.x0, region.y0, region.x1, region.y1};
}

PixelRegion RegionOf(PixelBuffer &buffer, const Region &region) {
    return RegionOf(buffer.data(), region, buffer.height, buffer.stride);
}

PixelRegion WholeRegionOf(PixelBuffer &buffer) { return RegionOf(buffer, WholeRegion(buffer)); }

Region RandomRegion(std::mt19937 &generator, int32_t width, int32_t height) {
    // Draws two edges, puts them in order and draws again while they are equal, so the span is
    // never empty. For size 1 the only possible result is 0 to 1. A size of 0 would loop forever,
    // so both dimensions must be at least 1.
    auto span = [&](int32_t size, uint32_t &from, uint32_t &to) {
        // The distribution includes its upper bound, which the exclusive far edge needs: with
        // width 7 an edge of 7 lets the rectangle reach column 6.
        std::uniform_int_distribution<uint32_t> pick(0, static_cast<uint32_t>(size));
        do {
            from = pick(generator);
            to = pick(generator);
            if (from > to) std::swap(from, to);
        } while (from == to);
    };
    Region region{};
    // Both spans draw from the caller's generator, x first, so a fixed start value gives the same
    // sequence of rectangles on each run.
    span(width, region.x0, region.x1);
    span(height, region.y0, region.y1);
    return region;
}

Region WholeRegion(const PixelBuffer &buffer) {
    return {0, 0, static_cast<uint32_t>(buffer.width), static_cast<uint32_t>(buffer.height)};
}

const std::vector<std::pair<int32_t, int32_t>> &AwkwardSizes() {
    // At 3 bytes a pixel, only width 16 fills its rows exactly (48 bytes). The other widths leave
    // 1 to 3 bytes of padding: width 5 has 15 pixel bytes in a 16-byte row.
    static const std::vector<std::pair<int32_t, int32_t>> sizes = {{1, 1}, {1, 7},   {7, 1},  {2, 2},  {3, 5},
                                                                   {5, 3}, {13, 11}, {16, 9}, {31, 17}};
    return sizes;
}

// Walks the raw bytes rather than the pixels, so that padding is compared too, and works each
// byte's position back into picture coordinates.
void ExpectOutsideUnchanged(const PixelBuffer &before, const PixelBuffer &after, const Region &region,
                            const std::string &what) {
    // The loop below indexes both buffers by the size of the first, so a difference in size has to
    // stop the check here.
    ASSERT_EQ(before.bytes.size(), after.bytes.size());
    int reported = 0;
    // Stops after eight reports, as a routine that overruns its rectangle could otherwise flood
    // the log with thousands.
    for (size_t i = 0; i < before.bytes.size() && reported < 8; ++i) {
        const size_t row = i / before.stride, column = i % before.stride;
        const uint32_t x = static_cast<uint32_t>(column / 3);
        // Rows are stored bottom-up: in a picture 5 high, buffer row 0 is y = 4.
        const uint32_t y = static_cast<uint32_t>(before.height - 1 - static_cast<int64_t>(row));
        const bool inPicture = column < static_cast<size_t>(before.width) * 3;
        if (inPicture && region.Contains(x, y)) continue;
        if (before.bytes[i] != after.bytes[i]) {
            ADD_FAILURE() << what << ", " << Describe(region) << ": byte " << i << " outside it changed ("
                          << (inPicture ? "pixel " + std::to_string(x) + "," + std::to_string(y) : "padding")
                          << ") from " << int(before.bytes[i]) << " to " << int(after.bytes[i]);
            ++reported;
        }
    }
}

// Joining before the return keeps whatever `work` captured by reference alive while it runs. An
// exception that escapes `work` would end the whole test program.
void RunInFreshThread(const std::function<void()> &work) { std::thread(work).join(); }

void ExpectPluginContract(const std::string &name, const std::string &category, bool hasAmount) {
    const std::string path = ProgramFolderPath("Filters/" + category + "/" + name + ".DLL");
    ASSERT_TRUE(FileExists(path)) << path;
    std::vector<std::string> symbols = ExportedSymbols(path);
    // Sorted so that the comparison doesn't depend on the order of the symbols in the file. The
    // expected lists below must therefore stay in alphabetical order.
    std::sort(symbols.begin(), symbols.end());
    const std::vector<std::string> expected = hasAmount
                                                  ? std::vector<std::string>{"Filter", "FilterStopFlag", "Properties"}
                                                  : std::vector<std::string>{"Filter", "FilterStopFlag"};
    // The lists must be equal, so an additional export fails as well as a missing one.
    EXPECT_EQ(symbols, expected) << name;

    PluginLibrary library;
    ASSERT_TRUE(library.Load(path)) << library.LastError();
    EXPECT_NE(library.Filter(), nullptr);
    PropertiesProc properties = library.Properties();
    if (!hasAmount) {
        EXPECT_EQ(properties, nullptr) << name;
        // Without an amount there is no Properties function to call, so the checks below must not
        // be reached.
        return;
    }
    ASSERT_NE(properties, nullptr) << name;
    ASSERT_NE(properties(0), nullptr);
    EXPECT_STREQ(properties(0), "Amount");
    EXPECT_EQ(properties(1), nullptr);
    EXPECT_EQ(properties(-1), nullptr);
    EXPECT_EQ(CountParameterNames(properties), 1);
}

void ExpectPluginChangesOnlyRegion(const std::string &name, const std::vector<const int32_t *> &settings) {
    const std::string path = FindProgramPlugin(name);
    ASSERT_FALSE(path.empty()) << name << " is not built";
    // The fixed start value makes pictures and rectangles the same on each run, so a failure can
    // be repeated.
    std::mt19937 generator(1234);
    for (const auto &[width, height] : AwkwardSizes())
        for (const int32_t *setting : settings) {
            PixelBuffer picture(width, height);
            picture.FillRandom(generator);
            // The plug-in works on the picture in place, so the copy has to be taken first.
            const PixelBuffer before = picture;
            const Region region = RandomRegion(generator, width, height);
            // A null setting goes with a count of 0, any other with a count of 1; the two must
            // agree.
            ApplyPluginFile(path, picture, {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
            ExpectOutsideUnchanged(before, picture, region,
                                   name + " on " + std::to_string(width) + "x" + std::to_string(height) +
                                       (setting ? " at " + std::to_string(*setting) : " without setting"));
        }
}

std::string SettingText(const int32_t *setting) { return setting ? std::to_string(*setting) : "no setting"; }

// Starts from two equal copies of a random picture, gives one to `expect` and the other to the
// plug-in with the same rectangle, and compares the results.
void ExpectPluginGives(const std::string &name, const int32_t *setting, const RegionExpectation &expect) {
    const std::string path = FindProgramPlugin(name);
    ASSERT_FALSE(path.empty()) << name << " is not built";
    std::mt19937 generator(41);
    for (const auto &[width, height] : AwkwardSizes()) {
        PixelBuffer picture(width, height);
        picture.FillRandom(generator);
        PixelBuffer expected = picture;
        const Region r = RandomRegion(generator, width, height);
        expect(expected, r);
        ApplyPluginFile(path, picture, {r.x0, r.y0, r.x1, r.y1, setting, setting ? 1 : 0});
        ExpectSameBytes(expected, picture, name + " at " + SettingText(setting) + ", " + Describe(r));
    }
}
