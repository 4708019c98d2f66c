// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli apply with the tone, blur and grain plug-ins on a real photo:
// the saved picture is the plug-in's result inside the rectangle and the
// photo itself outside it.
#include <gtest/gtest.h>

#include <cstring>

#include "Image.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"

namespace {

// The photo's pixels in the plug-in layout.
PixelBuffer BufferOf(const Image &photo) {
    // Only the three channel bytes of each pixel are written below; the padding at the end of a
    // row keeps whatever the constructor gave it.
    PixelBuffer buffer(static_cast<int32_t>(photo.Width()), static_cast<int32_t>(photo.Height()));
    for (uint32_t y = 0; y < photo.Height(); ++y)
        for (uint32_t x = 0; x < photo.Width(); ++x) {
            const Colour colour = photo.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // The plug-in layout stores blue first, so swapping these lines would make every later
            // comparison mix up red and blue.
            buffer.At(x, y)[0] = colour.blue;
            buffer.At(x, y)[1] = colour.green;
            buffer.At(x, y)[2] = colour.red;
        }
    return buffer;
}

}  // namespace

TEST(ToneCli, ApplyChangesOnlyTheRectangleOfAPhoto) {
    Image photo;
    ASSERT_TRUE(LoadPhoto(TestDataPath("coffee.png"), photo));
    const PixelBuffer original = BufferOf(photo);
    // Right and bottom edges are exclusive, so this covers 374 x 283 pixels.
    const Region region{37, 50, 411, 333};
    // Must hold the same four numbers as region: the program reads this text, while the expected
    // picture is made from region.
    const std::string rect = "37,50,411,333";
    TempFolder folder;
    // One way of calling the program, and the value the plug-in should then receive. A null value
    // means it gets no parameters at all.
    struct Setting {
        std::vector<std::string> options;
        const int32_t *value;
    };
    const int32_t zero = 0, fifty = 50, hundred = 100, negative = -7;
    const Setting settings[] = {{{"--amount", "0"}, &zero},
                                {{"--amount", "50"}, &fifty},
                                {{}, &hundred},  // what the program passes when the user just confirms
                                {{"--amount", "-7"}, &negative},
                                {{"--no-params"}, nullptr}};
    for (const char *name :
         {"Contrast", "Saturation", "Brightness", "Invert", "Blur", "Soften", "Glow", "Warm", "Noise", "Speckle"}) {
        const std::string plugin = FindProgramPlugin(name);
        ASSERT_FALSE(plugin.empty()) << name;
        const bool hasSetting = !ParameterNamesOf(plugin).empty();
        // The tone plug-ins with every kind of setting, the others as confirmed.
        const bool tone = std::strcmp(name, "Contrast") == 0 || std::strcmp(name, "Saturation") == 0 ||
                          std::strcmp(name, "Brightness") == 0 || std::strcmp(name, "Invert") == 0;
        for (const Setting &setting : settings) {
            // The case with no options is the only one run for the other six plug-ins, so the
            // whole test makes 4 x 5 + 6 = 26 runs.
            if (!tone && !setting.options.empty()) continue;
            std::vector<std::string> arguments = {"apply",  plugin, TestDataPath("coffee.png"), folder.File("out.png"),
                                                  "--rect", rect};
            arguments.insert(arguments.end(), setting.options.begin(), setting.options.end());
            std::string errors;
            ASSERT_EQ(RunCli(arguments, &errors), 0) << name << ": " << errors;
            Image result;
            ASSERT_TRUE(LoadPhoto(folder.File("out.png"), result));

            PixelBuffer expected = original;
            // With no options, a plug-in that names no parameter gets null instead of the
            // confirmed 100. An explicit amount is passed on even to a plug-in without a setting.
            const int32_t *value = hasSetting || !setting.options.empty() ? setting.value : nullptr;
            // The expected picture comes from the same plug-in called directly, so Noise and
            // Speckle must give the same grain on both runs.
            ApplyPluginFile(plugin, expected, {region.x0, region.y0, region.x1, region.y1, value, value ? 1 : 0});
            const std::string what = std::string(name) + (setting.options.empty() ? "" : " " + setting.options[0]) +
                                     (setting.options.size() > 1 ? " " + setting.options[1] : "");
            ExpectSameBytes(expected, BufferOf(result), what);
            // A plug-in that wrote outside the rectangle would do so in expected too and pass the
            // comparison above; comparing with the untouched photo catches that.
            ExpectOutsideUnchanged(original, BufferOf(result), region, what);
        }
    }
}
