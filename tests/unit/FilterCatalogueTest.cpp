// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue behind the Filters menu, built from folder trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "FilterCatalogue.h"
#include "TestSupport.h"

namespace {

// Makes an empty file (and its folders) below the tree's root.
void Touch(const TempFolder &tree, const std::string &relative) {
    // An output stream does not create folders, so they are made first. Folders that already exist
    // are no error, which lets several files share one.
    const std::filesystem::path path = tree.File(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path).put('x');
}

// The order in which a directory lists its files is unspecified, so tests with several files in
// one folder compare sorted sets instead of positions.
std::set<std::string> PathsOf(const FilterCatalogue &catalogue) {
    std::set<std::string> paths;
    for (const FilterEntry &entry : catalogue.Entries()) paths.insert(entry.path);
    return paths;
}

}  // namespace

TEST(FilterCatalogue, NoFiltersFolderGivesNoEntriesAndNoCommands) {
    TempFolder tree;
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    EXPECT_TRUE(catalogue.Entries().empty());
    // Even the first command number finds nothing, so a lookup in an empty catalogue gives null
    // and does not read an entry.
    EXPECT_EQ(catalogue.FindCommand(FilterCatalogue::kFirstCommand), nullptr);
}

TEST(FilterCatalogue, CategoriesInMenuOrderThenTheTopLevel) {
    TempFolder tree;
    // Made in another order than the menu's, so the scan order shows.
    Touch(tree, "Filters/Top.DLL");
    Touch(tree, "Filters/Special/Flare.DLL");
    Touch(tree, "Filters/Blur/Soften.DLL");
    Touch(tree, "Filters/Adjust/Brightness.DLL");
    Touch(tree, "Filters/Artistic/Crayon.DLL");
    Touch(tree, "Filters/Elsewhere/Hidden.DLL");  // not a category folder
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    // The path is made of the folder, the category and the file name joined with slashes. A
    // top-level plug-in has an empty category, which leaves the double slash in its path.
    struct Expected {
        const char *caption, *path, *category;
    } expected[] = {{"Brightness", "Filters/Adjust/Brightness.DLL", "Adjust"},
                    {"Crayon", "Filters/Artistic/Crayon.DLL", "Artistic"},
                    {"Soften", "Filters/Blur/Soften.DLL", "Blur"},
                    {"Flare", "Filters/Special/Flare.DLL", "Special"},
                    {"Top", "Filters//Top.DLL", ""}};
    ASSERT_EQ(catalogue.Entries().size(), std::size(expected));
    // With a single plug-in per folder the order depends on the folders alone, so positions can be
    // compared. Command numbers follow the positions: entry 0 is 1301 and entry 4 is 1305. The
    // lookup must return the catalogue's own entry, not a copy, as addresses are compared.
    for (size_t i = 0; i < std::size(expected); ++i) {
        const FilterEntry &entry = catalogue.Entries()[i];
        EXPECT_EQ(entry.caption, expected[i].caption) << i;
        EXPECT_EQ(entry.path, expected[i].path) << i;
        EXPECT_EQ(entry.category, expected[i].category) << i;
        EXPECT_EQ(catalogue.FindCommand(1301 + static_cast<int>(i)), &entry) << i;
    }
    EXPECT_EQ(catalogue.FilePathOf(catalogue.Entries()[0]), tree.Path() + "/Filters/Adjust/Brightness.DLL");
    EXPECT_TRUE(std::filesystem::exists(catalogue.FilePathOf(catalogue.Entries()[4])));
}

TEST(FilterCatalogue, OnlyFilesNamedDotDLLAreTaken) {
    TempFolder tree;
    // The ending must be exactly .DLL in capitals, and the name may hold no other dot:
    // Blur.old.DLL is left out although it ends correctly.
    for (const char *name :
         {"Notes.txt", "readme", "Blur.dll", "Blur.old.DLL", "Blur.DLL.bak", "Blur.DLLX", "Keep.DLL", "Also.DLL"})
        Touch(tree, std::string("Filters/Blur/") + name);
    Touch(tree, "Filters/Blur/Folder.DLL/Inner.DLL");  // a folder named like a plug-in, and a file in it
    Touch(tree, "Filters/Adjust/Deeper/Inner.DLL");    // sub-folders are not searched
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    EXPECT_EQ(PathsOf(catalogue), (std::set<std::string>{"Filters/Blur/Keep.DLL", "Filters/Blur/Also.DLL"}));
}

TEST(FilterCatalogue, SameFileNameInTwoFoldersGivesTwoEntries) {
    TempFolder tree;
    Touch(tree, "Filters/Adjust/Blur.DLL");
    Touch(tree, "Filters/Blur/Blur.DLL");
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    ASSERT_EQ(catalogue.Entries().size(), 2u);
    // Adjust is scanned before Blur, so its file gets the lower number even though both have the
    // same caption.
    const FilterEntry *first = catalogue.FindCommand(1301), *second = catalogue.FindCommand(1302);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->caption, "Blur");
    EXPECT_EQ(second->caption, "Blur");
    EXPECT_EQ(first->path, "Filters/Adjust/Blur.DLL");
    EXPECT_EQ(second->path, "Filters/Blur/Blur.DLL");

    // A bare name returns the matches from all folders in catalogue order, and a category in front
    // narrows them to one folder. Matching is by caption, so letter case counts and the file
    // ending is not part of the name.
    EXPECT_EQ(catalogue.FindByName("Blur"), (std::vector<const FilterEntry *>{first, second}));
    EXPECT_EQ(catalogue.FindByName("Blur/Blur"), (std::vector<const FilterEntry *>{second}));
    EXPECT_EQ(catalogue.FindByName("Adjust/Blur"), (std::vector<const FilterEntry *>{first}));
    EXPECT_TRUE(catalogue.FindByName("Sharpen/Blur").empty());
    EXPECT_TRUE(catalogue.FindByName("blur").empty());
    EXPECT_TRUE(catalogue.FindByName("Blur.DLL").empty());
}

TEST(FilterCatalogue, EntriesPastThe256thAreLeftOut) {
    TempFolder tree;
    // Adjust comes first in the scan, so its 256 files use up all the places before Special and
    // the top level are reached.
    for (int i = 0; i < 256; ++i) Touch(tree, "Filters/Adjust/P" + std::to_string(i) + ".DLL");
    Touch(tree, "Filters/Special/Late.DLL");  // the 257th
    Touch(tree, "Filters/Later.DLL");         // the 258th
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    ASSERT_EQ(catalogue.Entries().size(), 256u);
    for (const FilterEntry &entry : catalogue.Entries()) EXPECT_EQ(entry.category, "Adjust");
    // The last entry has number 1301 + 255 = 1556, and nothing lies beyond it.
    EXPECT_EQ(catalogue.FindCommand(1556), &catalogue.Entries()[255]);
    EXPECT_EQ(catalogue.FindCommand(1557), nullptr);
}

TEST(FilterCatalogue, CommandsOutsideTheRangeAreNotPlugInCommands) {
    TempFolder tree;
    Touch(tree, "Filters/Adjust/One.DLL");
    Touch(tree, "Filters/Noise/Two.DLL");
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    ASSERT_EQ(catalogue.Entries().size(), 2u);
    // Two entries occupy 1301 and 1302. 1303 could belong to a third plug-in but has no entry
    // here, while 1557 is past the highest possible number, 1556.
    for (int command : {1300, 1303, 0, -1, 1301 + 256, 2000})
        EXPECT_EQ(catalogue.FindCommand(command), nullptr) << command;
    EXPECT_NE(catalogue.FindCommand(1302), nullptr);
}

TEST(FilterCatalogue, BuildingAgainStartsFromNothing) {
    TempFolder tree;
    Touch(tree, "Filters/Adjust/One.DLL");
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    // If the second build added to the first, One.DLL would be listed twice and hold two command
    // numbers.
    catalogue.Build(tree.Path());
    EXPECT_EQ(catalogue.Entries().size(), 1u);
}
