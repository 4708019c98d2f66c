// SPDX-License-Identifier: GPL-3.0-or-later
// The Filters menu built from the catalogue.
#include <gtest/gtest.h>

#include <QMenu>
#include <filesystem>
#include <fstream>

#include "FiltersMenu.h"
#include "TestSupport.h"

namespace {

// The menu as the main window has it before the plug-ins are added.
void AddFixedItems(QMenu &filters) {
    // These two items take positions 0 and 1, so the category submenus start at 2. The tests below
    // index on that basis: Adjust is items[2], Noise is items[7], and the first entry after the
    // eight categories is items[10].
    filters.addAction("&Fade Effects..");
    filters.addSeparator();
}

QStringList Titles(const QMenu &menu) {
    QStringList titles;
    for (const QAction *action : menu.actions()) titles << (action->isSeparator() ? "-" : action->text());
    return titles;
}

}  // namespace

// The temporary folder is left empty, so the submenus have to come from the fixed category list
// rather than from folders found on disk. The callback does nothing because no item is triggered
// here.
TEST(FiltersMenu, EightCategorySubmenusEvenWithoutAFiltersFolder) {
    TempFolder tree;
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    QMenu filters;
    AddFixedItems(filters);
    AddCatalogueToMenu(filters, catalogue, [](int) {});
    EXPECT_EQ(Titles(filters), (QStringList{"&Fade Effects..", "-", "Adjust", "Artistic", "Sketch", "Blur", "Sharpen",
                                            "Noise", "Texture", "Special"}));
    for (const QAction *action : filters.actions()) {
        // Plain items and separators have no submenu, so menu() is null for them.
        if (!action->menu()) continue;
        EXPECT_TRUE(action->menu()->actions().isEmpty()) << action->text().toStdString();
    }
}

TEST(FiltersMenu, EntriesGoIntoTheirCategoryAndTopLevelOnesLast) {
    TempFolder tree;
    // Each file holds a single byte, so the menu must be built from paths alone, with no plug-in
    // loaded. Noise is created before Adjust to show that creation order does not matter.
    for (const char *file : {"Filters/Noise/Grain.DLL", "Filters/Adjust/Light.DLL", "Filters/Top.DLL"}) {
        std::filesystem::create_directories(std::filesystem::path(tree.File(file)).parent_path());
        std::ofstream(tree.File(file)) << "x";
    }
    FilterCatalogue catalogue;
    catalogue.Build(tree.Path());
    QMenu filters;
    AddFixedItems(filters);
    std::vector<int> chosen;
    AddCatalogueToMenu(filters, catalogue, [&](int command) { chosen.push_back(command); });

    const QList<QAction *> items = filters.actions();
    // Two fixed items, eight categories and one top-level plug-in. It is an assertion because the
    // lines below index up to 10.
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items[10]->text(), "Top");
    QMenu *adjust = items[2]->menu();
    QMenu *noise = items[7]->menu();
    ASSERT_NE(adjust, nullptr);
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(Titles(*adjust), QStringList{"Light"});
    EXPECT_EQ(Titles(*noise), QStringList{"Grain"});
    adjust->actions()[0]->trigger();
    noise->actions()[0]->trigger();
    items[10]->trigger();
    // Numbers run on from 1301 in menu order, not creation order: Light in Adjust, then Grain in
    // Noise, then Top.
    EXPECT_EQ(chosen, (std::vector<int>{1301, 1302, 1303}));
}
