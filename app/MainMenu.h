// SPDX-License-Identifier: GPL-3.0-or-later
// MainMenu.h - the main window's menu bar.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>

struct MainMenu {
    QMenu *filters = nullptr;  // "&Fade Effects.." and a separator; the plug-ins follow
    QMenu *view = nullptr;
    std::map<int, QAction *> items;  // by command number
};

// Fills the menu bar: "&File", "&Edit", "Fil&ters", "&View" and "&Help"
// (each access key once). Choosing an item calls `runCommand` with its
// number. The shortcut after the tab of a caption is shown as written; the
// shortcut keys of the table also work.
MainMenu BuildMainMenu(QMenuBar &bar, const std::function<void(int)> &runCommand);
