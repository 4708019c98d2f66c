// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenu.h"

#include <QCoreApplication>

#include "MenuCommands.h"

namespace {

struct MenuItem {
    const char *caption;  // nullptr: a separator
    int command;
    const char *shortcut;  // the key that works, or nullptr
};

const MenuItem kFileItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&Open\tCtrl+O"), kOpenCommand, "Ctrl+O"},
    {QT_TRANSLATE_NOOP("MainMenu", "&Save\tCtrl+S"), kSaveAsCommand, "Ctrl+S"},
    {nullptr, 0, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "&Page Setup"), kPageSetupCommand, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "&Print\tCtrl+P"), kPrintCommand, "Ctrl+P"},
    {nullptr, 0, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "E&xit"), kExitCommand, nullptr},
};
const MenuItem kEditItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&Copy\tCtrl+C"), kCopyCommand, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "&Paste\tCtrl+V"), kPasteCommand, nullptr},
};
const MenuItem kFiltersItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&Fade Effects.."), kFadeEffectsCommand, nullptr},
    {nullptr, 0, nullptr},
};
const MenuItem kHelpItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&About Velmora.."), kAboutCommand, nullptr},
    {nullptr, 0, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "Velmora &User Guide"), kUserGuideCommand, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "About Velmora &Details"), kAboutDetailsCommand, nullptr},
};

template <size_t count>
QMenu *AddMenu(QMenuBar &bar, const char *title, const MenuItem (&items)[count], MainMenu &menu,
               const std::function<void(int)> &runCommand) {
    QMenu *dropDown = bar.addMenu(QCoreApplication::translate("MainMenu", title));
    for (const MenuItem &item : items) {
        if (!item.caption) {
            dropDown->addSeparator();
            continue;
        }
        // The caption's text after the tab is what the menu shows as the
        // shortcut, so the working key below is not shown a second time.
        QAction *action = dropDown->addAction(QCoreApplication::translate("MainMenu", item.caption));
        if (item.shortcut) action->setShortcut(QKeySequence(item.shortcut));
        const int command = item.command;
        QObject::connect(action, &QAction::triggered, [runCommand, command] { runCommand(command); });
        menu.items[command] = action;
    }
    return dropDown;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar &bar, const std::function<void(int)> &runCommand) {
    MainMenu menu;
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&File"), kFileItems, menu, runCommand);
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&Edit"), kEditItems, menu, runCommand);
    menu.filters = AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&Filters"), kFiltersItems, menu, runCommand);
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&Help"), kHelpItems, menu, runCommand);
    return menu;
}
