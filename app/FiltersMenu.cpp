#include "FiltersMenu.h"

#include <map>
#include <string>

void AddCatalogueToMenu(QMenu &filters, const FilterCatalogue &catalogue, const std::function<void(int)> &runCommand) {
    std::map<std::string, QMenu *> submenus;
    for (const char *category : kFilterCategories) submenus[category] = filters.addMenu(category);
    const std::vector<FilterEntry> &entries = catalogue.Entries();
    for (size_t index = 0; index < entries.size(); ++index) {
        const FilterEntry &entry = entries[index];
        const auto submenu = submenus.find(entry.category);
        QMenu &menu = submenu == submenus.end() ? filters : *submenu->second;
        const int command = FilterCatalogue::CommandOf(index);
        menu.addAction(QString::fromStdString(entry.caption), [runCommand, command] { runCommand(command); });
    }
}
