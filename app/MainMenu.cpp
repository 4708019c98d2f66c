#include "MainMenu.h"

#include "MenuCommands.h"

namespace {

struct MenuItem {
    const char *caption;  // nullptr: a separator
    int command;
    const char *shortcut;  // the key that works, or nullptr
};

const MenuItem kFileItems[] = {
    {"&Open\tCtrl+O", kOpenCommand, "Ctrl+O"},
    {"&Save\tCtrl+S", kSaveAsCommand, "Ctrl+S"},
    {nullptr, 0, nullptr},
    {"&Page Setup", kPageSetupCommand, nullptr},
    {"&Print\tCtrl+P", kPrintCommand, "Ctrl+P"},
    {nullptr, 0, nullptr},
    {"E&xit", kExitCommand, nullptr},
};
const MenuItem kEditItems[] = {
    {"&Copy\tCtrl+C", kCopyCommand, nullptr},
    {"&Paste\tCtrl+V", kPasteCommand, nullptr},
};
const MenuItem kFiltersItems[] = {
    {"&Fade Effects..", kFadeEffectsCommand, nullptr},
    {nullptr, 0, nullptr},
};
const MenuItem kHelpItems[] = {
    {"&About Velmora..", kAboutCommand, nullptr},
    {nullptr, 0, nullptr},
    {"Velmora &User Guide", kUserGuideCommand, nullptr},
};

template <size_t count>
QMenu *AddMenu(QMenuBar &bar, const char *title, const MenuItem (&items)[count], MainMenu &menu,
               const std::function<void(int)> &runCommand) {
    QMenu *dropDown = bar.addMenu(title);
    for (const MenuItem &item : items) {
        if (!item.caption) {
            dropDown->addSeparator();
            continue;
        }
        // The caption's text after the tab is what the menu shows as the
        // shortcut, so the working key below is not shown a second time.
        QAction *action = dropDown->addAction(item.caption);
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
    AddMenu(bar, "&File", kFileItems, menu, runCommand);
    AddMenu(bar, "&Edit", kEditItems, menu, runCommand);
    menu.filters = AddMenu(bar, "&Filters", kFiltersItems, menu, runCommand);
    AddMenu(bar, "&Help", kHelpItems, menu, runCommand);
    return menu;
}
