// Every plug-in the program ships, through the real loader: the catalogue
// finds each where the table says, each exports Filter and (exactly when it
// has a setting) Properties and nothing else, and on awkward picture sizes
// and random rectangles no plug-in changes a byte outside its rectangle or
// in the row padding, at any setting or with none.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FilterCatalogue.h"
#include "PluginHarness.h"
#include "ProgramPlugins.h"
#include "RegionChecks.h"

TEST(EveryPlugin, CatalogueOfTheProgramFolderHoldsExactlyTheTable) {
    FilterCatalogue catalogue;
    catalogue.Build(ProgramFolderPath(""));
    std::set<std::string> found, expected;
    for (const FilterEntry &entry : catalogue.Entries()) found.insert(entry.category + "/" + entry.caption);
    for (const ProgramPlugin &plugin : ProgramPlugins())
        expected.insert(std::string(plugin.category) + "/" + plugin.name);
    EXPECT_EQ(found, expected);
}

TEST(EveryPlugin, ExportsFilterAndPropertiesOnlyWithItsSetting) {
    for (const ProgramPlugin &plugin : ProgramPlugins()) {
        SCOPED_TRACE(plugin.name);
        const std::string path = ProgramPluginPath(plugin);
        ASSERT_TRUE(FileExists(path)) << path;
        std::vector<std::string> symbols = ExportedSymbols(path);
        std::sort(symbols.begin(), symbols.end());
        const std::vector<std::string> exports =
            plugin.parameter ? std::vector<std::string>{"Filter", "Properties"} : std::vector<std::string>{"Filter"};
        const std::vector<std::string> names =
            plugin.parameter ? std::vector<std::string>{plugin.parameter} : std::vector<std::string>{};
        EXPECT_EQ(symbols, exports);
        EXPECT_EQ(ParameterNamesOf(path), names);
    }
}

TEST(EveryPlugin, ChangesNothingOutsideItsRectangle) {
    static const int32_t kSettings[] = {0, 1, 50, 100};
    for (const ProgramPlugin &plugin : ProgramPlugins()) {
        SCOPED_TRACE(plugin.name);
        std::vector<const int32_t *> settings{nullptr};
        if (plugin.parameter)
            for (const int32_t &setting : kSettings) settings.push_back(&setting);
        ExpectPluginChangesOnlyRegion(plugin.name, settings);
    }
}
