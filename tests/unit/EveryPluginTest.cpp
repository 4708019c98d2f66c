// SPDX-License-Identifier: GPL-3.0-or-later
// Every plug-in of the program, from one table, through the real loader:
// the Filters menu lists exactly the table, each file exports what its
// setting needs, and each changes nothing outside its rectangle. The
// families' own tests check their results.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "FilterCatalogue.h"
#include "PluginHarness.h"
#include "RegionChecks.h"

namespace {

// Holds one table of the program's plug-ins and tests the catalogue and the files against it. The
// table gives category, caption and setting; from these come the expected menu, the file paths and
// the expected exports. The last test runs each plug-in on random pixels and compares what lies
// outside the rectangle with a copy taken before. A plug-in added, removed or moved in the menu
// needs the same change in the table.
struct ProgramPlugin {
    const char *name;
    const char *category;
    const char *parameter;  // the one setting's name, or null without a setting
};

// In the order of the Filters menu.
const ProgramPlugin kProgramPlugins[] = {
    {"Saturation", "Adjust", "Amount"},    {"Brightness", "Adjust", "Amount"}, {"Invert", "Adjust", nullptr},
    {"Contrast", "Adjust", "Amount"},      {"Warm", "Artistic", nullptr},      {"Posterize", "Artistic", nullptr},
    {"Pointillism", "Artistic", "Amount"}, {"Crayon", "Artistic", nullptr},    {"Impasto", "Artistic", nullptr},
    {"Linocut", "Sketch", nullptr},        {"Outline", "Sketch", "Threshold"}, {"Shade", "Sketch", "Threshold"},
    {"Refine", "Blur", "Amount"},          {"Blur", "Blur", "Amount"},         {"Soften", "Blur", "Amount"},
    {"Smear", "Blur", "Amount"},           {"Antialias", "Blur", "Amount"},    {"Sharpen", "Sharpen", nullptr},
    {"Speckle", "Noise", "Amount"},        {"Noise", "Noise", "Amount"},       {"Emboss", "Texture", "Amount"},
    {"TV", "Texture", "Amount"},           {"Flare", "Special", "Amount"},     {"Energize", "Special", "Amount"},
    {"Glow", "Special", "Amount"},
};

std::string PathOf(const ProgramPlugin &plugin) {
    // The table's names are also the folder and file names: Saturation in Adjust is
    // Filters/Adjust/Saturation.DLL.
    return ProgramFolderPath(std::string("Filters/") + plugin.category + "/" + plugin.name + ".DLL");
}

}  // namespace

TEST(EveryPlugin, TheFiltersMenuListsExactlyTheTable) {
    FilterCatalogue catalogue;
    catalogue.Build(ProgramFolderPath(""));
    std::vector<std::string> listed, expected;
    for (const FilterEntry &entry : catalogue.Entries()) listed.push_back(entry.category + "/" + entry.caption);
    for (const ProgramPlugin &plugin : kProgramPlugins)
        expected.push_back(std::string(plugin.category) + "/" + plugin.name);
    // Comparing the whole vectors catches a missing or extra plug-in and also a wrong order, which
    // is why the rows must stay in menu order.
    EXPECT_EQ(listed, expected);
}

TEST(EveryPlugin, ExportsFilterTheStopFlagAndPropertiesExactlyWhenItHasASetting) {
    for (const ProgramPlugin &plugin : kProgramPlugins) {
        const std::string path = PathOf(plugin);
        std::vector<std::string> exported = ExportedSymbols(path);
        // The order of symbols in a file is of no concern, so they are sorted; the expected names
        // below are written in alphabetical order to match.
        std::sort(exported.begin(), exported.end());
        // Properties must be there when the table names a setting and must be absent when it does
        // not, so either mistake fails.
        const std::vector<std::string> expected = plugin.parameter
                                                      ? std::vector<std::string>{"Filter", "FilterStopFlag", "Properties"}
                                                      : std::vector<std::string>{"Filter", "FilterStopFlag"};
        EXPECT_EQ(exported, expected) << plugin.name;
        // Asks the plug-in itself for its settings, so a wrong name is caught as well as a wrong
        // number of them.
        const std::vector<std::string> names = ParameterNamesOf(path);
        EXPECT_EQ(names, plugin.parameter ? std::vector<std::string>{plugin.parameter} : std::vector<std::string>{})
            << plugin.name;
    }
}

TEST(EveryPlugin, ChangesNothingOutsideItsRectangle) {
    const int32_t zero = 0, hundred = 100;
    // A fixed seed gives the same pixels in each run, so a failure can be repeated.
    std::mt19937 generator(2026);
    for (const ProgramPlugin &plugin : kProgramPlugins) {
        // Each plug-in runs three times: with no setting, with 0 and with 100, whether or not it
        // has one. The cast gives the list a single element type, which the compiler needs to
        // deduce it.
        for (const int32_t *setting : {static_cast<const int32_t *>(nullptr), &zero, &hundred}) {
            PixelBuffer picture(23, 17);  // odd width: padded rows
            picture.FillRandom(generator);
            // A copy from before the plug-in runs, since the picture is changed in place.
            const PixelBuffer before = picture;
            // The rectangle keeps clear of all four edges of the 23 x 17 picture, so a write past
            // any side lands on pixels that are compared.
            const Region region{3, 2, 19, 13};
            // The number of settings goes with the pointer: 1 when there is a value, 0 when it is
            // null.
            ApplyPluginFile(PathOf(plugin), picture,
                            {region.x0, region.y0, region.x1, region.y1, setting, setting ? 1 : 0});
            ExpectOutsideUnchanged(before, picture, region, std::string(plugin.name) + " at " + SettingText(setting));
        }
    }
}
