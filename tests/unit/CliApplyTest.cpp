// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli apply: what it passes to a plug-in and its error rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "PhotoLibrary.h"
#include "PluginHarness.h"

namespace {

// Runs the apply command through RunCli and judges it by its exit status, its error text and the
// photo it leaves at the output path. SetUp saves a random 9 x 4 photo as the input and leaves the
// output path unused, so the failure tests can demand that no file appears there. For the
// settings, a probe plug-in writes what it was given into pixels, and ProbeResult reads them back
// through LoadOutput.
class CliApply : public ::testing::Test {
protected:
    void SetUp() override {
        InitPhotoLibrary();
        // BMP keeps the pixels without loss, which ProbeResult needs: one changed blue value would
        // give another setting.
        input = folder.File("input.bmp");
        output = folder.File("output.bmp");
        ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(9, 4, 21), input));
    }

    Image LoadOutput() {
        Image picture;
        // EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
        // function that returns an Image.
        EXPECT_TRUE(LoadPhoto(output, picture));
        return picture;
    }

    // The probe writes the count into the blue of (0, 0) and the setting's
    // four bytes into the blue of (1..4, 0).
    std::pair<int, int32_t> ProbeResult() {
        Image picture = LoadOutput();
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = picture.ReadPixel(1 + i, 0).blue;
        int32_t setting;
        // Joins the bytes in memory order: on a little-endian machine blue values 57, 0, 0, 0 give
        // 57.
        std::memcpy(&setting, bytes, 4);
        return {picture.ReadPixel(0, 0).blue, setting};
    }

    TempFolder folder;
    std::string input, output;
};

}  // namespace

TEST_F(CliApply, InvertsThePhotoExactlyAndOnlyInsideTheRectangle) {
    const std::string invert = FindProgramPlugin("Invert");
    ASSERT_EQ(RunCli({"apply", invert, TestDataPath("chelsea.png"), output}), 0);
    Image original, result = LoadOutput();
    ASSERT_TRUE(LoadPhoto(TestDataPath("chelsea.png"), original));
    ASSERT_EQ(result.Width(), original.Width());
    // A sample of every 7th row and 5th column, from (0, 0) to (450, 294).
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 451; x += 5) {
            Colour o = original.ReadPixel(x, y), r = result.ReadPixel(x, y);
            ASSERT_EQ(r, (Colour{uint8_t(255 - o.red), uint8_t(255 - o.green), uint8_t(255 - o.blue), 0}));
        }

    ASSERT_EQ(RunCli({"apply", invert, input, output, "--rect", "2,1,5,3"}), 0);
    Image before;
    ASSERT_TRUE(LoadPhoto(input, before));
    result = LoadOutput();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 9; ++x) {
            // The rectangle is left, top, right, bottom, with the last two excluded: 2,1,5,3
            // covers x 2..4 and y 1..2, six pixels. Read as width and height, it would reach x 6.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            Colour o = before.ReadPixel(x, y);
            Colour expected =
                inside ? Colour{uint8_t(255 - o.red), uint8_t(255 - o.green), uint8_t(255 - o.blue), 0} : o;
            EXPECT_EQ(result.ReadPixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(CliApply, PassesTheSettingAsTheProgramWould) {
    struct Case {
        std::vector<std::string> options;
        int count;
        int32_t setting;
    } cases[] = {
        {{}, 1, 100},  // a plug-in with a parameter gets the confirmed default
        {{"--amount", "57"}, 1, 57},
        {{"--amount", "-5"}, 1, -5},
        {{"--amount", "2147483647"}, 1, 2147483647},
        {{"--no-params"}, 0, static_cast<int32_t>(0xEEEEEEEE)},  // null array, count 0
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments{"apply", TestPluginPath("SettingProbe"), input, output};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // Has to stop the test on failure: the cases share one output file, and ProbeResult would
        // otherwise read the photo of the case before.
        ASSERT_EQ(RunCli(arguments), 0);
        EXPECT_EQ(ProbeResult(), std::make_pair(c.count, c.setting));
    }
}

TEST_F(CliApply, FailuresPrintOneLineAndLeaveNoOutput) {
    const std::string invert = FindProgramPlugin("Invert");
    TempFolder other;
    const std::string notPlugin = other.File("Fake.DLL");
    // A photo under a plug-in's name: the file exists but cannot be loaded as a library, unlike
    // the /nowhere path, where there is no file at all.
    CopyFile(input, notPlugin);
    struct Case {
        std::vector<std::string> arguments;
        const char *expected;
    } cases[] = {
        {{"apply", invert, folder.File("missing.png"), output}, "missing.png"},
        {{"apply", invert, TestDataPath("truncated.jpg"), output}, "truncated.jpg"},
        {{"apply", "/nowhere/Nothing.DLL", input, output}, "Nothing.DLL"},
        {{"apply", notPlugin, input, output}, "Filter failed to open!"},
        {{"apply", invert, input, folder.File("output.unknownformat")}, "output.unknownformat"},
        {{"apply", invert, input, output, "--amount", "12x"}, "--amount"},
        {{"apply", invert, input, output, "--amount", "99999999999"}, "--amount"},
        {{"apply", invert, input, output, "--amount", "1", "--no-params"}, "exclude"},
        {{"apply", invert, input, output, "--rect", "1,2,3"}, "--rect"},
        {{"apply", invert, input, output, "--rect", "0,0,10,4"}, "outside"},
        {{"apply", invert, input}, "PLUGIN INPUT OUTPUT"},
        {{"frobnicate"}, "unknown command"},
    };
    // Two cases sit just past a limit: 99999999999 is more than the 32-bit maximum of 2147483647,
    // and the rectangle 0,0,10,4 is one column wider than the 9 x 4 input.
    for (const Case &c : cases) {
        std::string errors;
        EXPECT_NE(RunCli(c.arguments, &errors), 0) << c.expected;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // No case is meant to succeed, so nothing is cleaned up in between; a file left by one
        // case would fail the later ones too.
        EXPECT_FALSE(FileExists(output)) << c.expected;
        EXPECT_FALSE(FileExists(folder.File("output.unknownformat")));
    }
}

TEST_F(CliApply, PluginWithoutFilterIsReported) {
    // A shared library that is not a plug-in: the C runtime has no Filter.
    std::string errors;
    // This library does load, so the run gets as far as looking up Filter, one step beyond the
    // fake DLL above. The path is that of Debian-like systems on x86-64.
    EXPECT_NE(RunCli({"apply", "/lib/x86_64-linux-gnu/libm.so.6", input, output}, &errors), 0);
    EXPECT_NE(errors.find("Filter function not found!"), std::string::npos) << errors;
    EXPECT_FALSE(FileExists(output));
}

TEST_F(CliApply, HelpAndVersionSucceed) {
    EXPECT_EQ(RunCli({"--help"}), 0);
    EXPECT_EQ(RunCli({"--version"}), 0);
    // Calling the program without arguments counts as a mistake, not as a request for help.
    EXPECT_NE(RunCli({}), 0);
}
