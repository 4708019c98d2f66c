// SPDX-License-Identifier: GPL-3.0-or-later
// The plug-in contract through the real loader: exports, what the host
// passes, and a library that really unloads.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <random>
#include <thread>

#include "Effects.h"
#include "PluginHarness.h"
#include "PluginLibrary.h"
#include "PluginRun.h"
#include "TestSupport.h"

// Real plug-in files are found on disk, loaded and called, and the bytes they leave are compared
// with bytes worked out here or with those of a plain call. The picture tests keep a copy from
// before the call, so a pixel changed outside the rectangle fails as well. The loader test uses a
// single library object for two refusals and then a successful load. The stop flag test depends on
// the order of two threads: the second one must have handed its raised flag before the first calls
// the filter, and must keep it until that call is over.
TEST(PluginContract, InvertExportsFilterAndTheStopFlagOnlyAndInvertsTheRectangle) {
    const std::string invert = FindProgramPlugin("Invert");
    ASSERT_FALSE(invert.empty());
    EXPECT_NE(invert.find("/Filters/Adjust/Invert.DLL"), std::string::npos);
    // The whole list is compared, so an extra export fails just as a missing one does.
    EXPECT_EQ(ExportedSymbols(invert), (std::vector<std::string>{"Filter", "FilterStopFlag"}));
    EXPECT_TRUE(ParameterNamesOf(invert).empty());

    std::mt19937 generator(11);
    for (auto [width, height] : {std::pair{1, 1}, {3, 2}, {7, 5}, {1, 9}, {9, 1}}) {
        PixelBuffer picture(width, height);
        picture.FillRandom(generator);
        PixelBuffer expected = picture;
        const uint32_t x0 = generator() % width, y0 = generator() % height;
        // The far corner is exclusive and at least one past the near one, so the rectangle is
        // never empty and never leaves the picture: with width 7 and x0 = 5, x1 is 6 or 7.
        const uint32_t x1 = x0 + 1 + generator() % (width - x0), y1 = y0 + 1 + generator() % (height - y0);
        for (uint32_t x = x0; x < x1; ++x)
            for (uint32_t y = y0; y < y1; ++y)
                for (int channel = 0; channel < 3; ++channel) expected.At(x, y)[channel] ^= 0xFF;
        ApplyPluginFile(invert, picture, {x0, y0, x1, y1});
        ExpectSameBytes(expected, picture, "Invert of a rectangle");
    }
}

TEST(PluginContract, EmptyRectangleChangesNothing) {
    PixelBuffer picture(4, 3);
    std::mt19937 generator(3);
    picture.FillRandom(generator);
    const PixelBuffer before = picture;
    // The first has no width (2 to 2), the second ends above its top (2 to 1), the third ends left
    // of its start (3 to 1). All three run on the same picture, so one comparison at the end
    // covers them.
    for (PluginCall call : {PluginCall{2, 0, 2, 3}, PluginCall{0, 2, 4, 1}, PluginCall{3, 1, 1, 2}})
        ApplyPluginFile(FindProgramPlugin("Invert"), picture, call);
    ExpectSameBytes(before, picture, "empty rectangles");
}

TEST(PluginContract, LoaderRefusesWhatIsNotAPluginAndFindsMissingExports) {
    PluginLibrary library;
    EXPECT_FALSE(library.Load("/nonexistent/Nothing.DLL"));
    EXPECT_FALSE(library.LastError().empty());
    EXPECT_EQ(library.Filter(), nullptr);

    TempFolder folder;
    const std::string notLibrary = folder.File("Text.DLL");
    CopyFile(TestDataPath("README.md"), notLibrary);
    EXPECT_FALSE(library.Load(notLibrary));

    // The same object that refused two files must still be able to load a good one.
    ASSERT_TRUE(library.Load(FindProgramPlugin("Invert")));
    EXPECT_NE(library.Filter(), nullptr);
    // A missing Properties export does not fail the load; it shows up as a null pointer.
    EXPECT_EQ(library.Properties(), nullptr);
}

TEST(PluginContract, ParameterNamesAreCountedUpToTheFirstNull) {
    EXPECT_EQ(CountParameterNames(nullptr), 0);
    EXPECT_EQ(CountParameterNames([](int32_t) -> const char * { return nullptr; }), 0);
    EXPECT_EQ(CountParameterNames([](int32_t i) -> const char * { return i < 3 ? "p" : nullptr; }), 3);
    // This function never returns null, so without the upper limit the count would not end.
    EXPECT_EQ(CountParameterNames([](int32_t) -> const char * { return "always"; }), kMaxParameterNames);
    EXPECT_EQ(ParameterNamesOf(TestPluginPath("SettingProbe")), std::vector<std::string>{"Amount"});
}

namespace {

// The byte counts are compared first because std::equal reads as many bytes from b as a has. Width
// and height are not compared.
bool SameBytes(const Image &a, const Image &b) {
    return a.ByteCount() == b.ByteCount() && std::equal(a.Pixels(), a.Pixels() + a.ByteCount(), b.Pixels());
}

}  // namespace

// The passes of the long plug-ins look at the stop flag handed on their
// own thread: raised before the call, not one pass runs; lowered, or
// raised only on another thread, the result is the plain call's.
TEST(PluginContract, LongPlugInsGiveUpOnceTheirThreadsStopFlagIsRaised) {
    for (const char *name : {"Blur", "Refine"}) {
        SCOPED_TRACE(name);
        PluginLibrary library;
        ASSERT_TRUE(library.Load(FindProgramPlugin(name)));
        const FilterCalls calls{library.Filter(), library.StopFlag()};
        ASSERT_NE(calls.stopFlag, nullptr);
        const Image original = MakeRandomImage(40, 30, 5);
        Image expected;
        ASSERT_TRUE(expected.CopyFrom(original));
        CallFilter(calls.filter, library.Properties(), expected, WholeAreaOf(expected), PluginSetting::Given(100));
        // If the plug-in left this picture as it was, the check below that a stopped call changes
        // nothing would prove nothing.
        ASSERT_FALSE(SameBytes(expected, original));

        const int32_t lowered = 0, raised = 1;
        Image picture;
        ASSERT_TRUE(picture.CopyFrom(original));
        EXPECT_FALSE(CallFilterUnlessStopped(calls, picture, WholeAreaOf(picture), 100, &raised));
        EXPECT_TRUE(SameBytes(picture, original)) << "a pass ran after the stop";

        ASSERT_TRUE(picture.CopyFrom(original));
        EXPECT_TRUE(CallFilterUnlessStopped(calls, picture, WholeAreaOf(picture), 100, &lowered));
        EXPECT_TRUE(SameBytes(picture, expected));

        // Another thread hands the raised flag and keeps it while this one calls.
        ASSERT_TRUE(picture.CopyFrom(original));
        // The first promise tells this thread that the flag is raised over there, the second tells
        // the other thread that the filter call is over.
        std::promise<void> handed, called;
        std::thread elsewhere([&] {
            calls.stopFlag(&raised);
            handed.set_value();
            called.get_future().wait();
            calls.stopFlag(nullptr);
        });
        // Without this wait the filter could finish before the other thread has handed its flag,
        // and the test would pass untested.
        handed.get_future().wait();
        CallFilter(calls.filter, nullptr, picture, WholeAreaOf(picture), PluginSetting::Given(100));
        called.set_value();
        // Nothing between the thread's start and this join may leave the test early, as an ASSERT
        // would: destroying a std::thread that is still joinable ends the program.
        elsewhere.join();
        EXPECT_TRUE(SameBytes(picture, expected)) << "a flag handed on another thread stopped this one";
    }
}
