// SPDX-License-Identifier: GPL-3.0-or-later
#include "FiltersMenu.h"

#include <QCoreApplication>
#include <map>
#include <string>

// Makes a submenu for each category before any entry, which fixes their order, then walks the
// catalogue once and puts each plug-in into its category's submenu or, when none matches, straight
// into the given menu.
void AddCatalogueToMenu(QMenu &filters, const FilterCatalogue &catalogue, const std::function<void(int)> &runCommand) {
    std::map<std::string, QMenu *> submenus;
    for (const char *category : kFilterCategories)
        submenus[category] = filters.addMenu(QCoreApplication::translate("Filters", category));
    const std::vector<FilterEntry> &entries = catalogue.Entries();
    for (size_t index = 0; index < entries.size(); ++index) {
        const FilterEntry &entry = entries[index];
        const auto submenu = submenus.find(entry.category);
        QMenu &menu = submenu == submenus.end() ? filters : *submenu->second;
        // The number follows from the entry's index, so it stays right only while the catalogue
        // keeps its order.
        const int command = FilterCatalogue::CommandOf(index);
        menu.addAction(QCoreApplication::translate("Filters", entry.caption.c_str()),
                       [runCommand, command] { runCommand(command); });
    }
}
