// SPDX-License-Identifier: GPL-3.0-or-later
// FiltersMenu.h - the plug-ins of the catalogue in the "&Filters" menu.
#pragma once

#include <QMenu>
#include <functional>

#include "FilterCatalogue.h"

// Appends one submenu per category, in the catalogue's category order and
// even when empty, each holding its plug-ins; then the plug-ins found
// directly in Filters/. Choosing entry n calls runCommand(1301 + n).
void AddCatalogueToMenu(QMenu &filters, const FilterCatalogue &catalogue, const std::function<void(int)> &runCommand);
