// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenu.h"

#include <QCoreApplication>

#include "MenuCommands.h"

namespace {

// Lays out the fixed menus as tables of rows and turns each table into a drop-down. AddMenu makes
// an action for each captioned row, ties it to runCommand with the row's number and enters it in
// the returned map, where the window finds it again by that number. The tables only mark their
// captions for translation; the lookup happens while the menu is built, so a translator has to be
// installed before BuildMainMenu runs.
struct MenuItem {
    const char *caption;  // nullptr: a separator
    int command;
    const char *shortcut;  // the key that works, or nullptr
    // A second key for the same command, as Ctrl++ beside Ctrl+= for Zoom In.
    const char *otherShortcut = nullptr;
    bool checkable = false;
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
// A row without a shortcut binds no key here: the text after the caption's tab is display only.
const MenuItem kEditItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&Copy\tCtrl+C"), kCopyCommand, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "&Paste\tCtrl+V"), kPasteCommand, nullptr},
};
const MenuItem kFiltersItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&Fade Effects.."), kFadeEffectsCommand, nullptr},
    {nullptr, 0, nullptr},
};
const MenuItem kViewItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "Zoom &In\tCtrl+="), kZoomInCommand, "Ctrl+=", "Ctrl++"},
    {QT_TRANSLATE_NOOP("MainMenu", "Zoom &Out\tCtrl+-"), kZoomOutCommand, "Ctrl+-"},
    {QT_TRANSLATE_NOOP("MainMenu", "&Fit\tCtrl+0"), kFitCommand, "Ctrl+0"},
    {QT_TRANSLATE_NOOP("MainMenu", "&Actual Size\tCtrl+1"), kActualSizeCommand, "Ctrl+1"},
    {nullptr, 0, nullptr},
    // Held, the key shows it only while it is down (the client area's keys).
    {QT_TRANSLATE_NOOP("MainMenu", "&Before and After\t\\"), kBeforeAfterCommand, nullptr, nullptr, true},
};
const MenuItem kHelpItems[] = {
    {QT_TRANSLATE_NOOP("MainMenu", "&About Velmora.."), kAboutCommand, nullptr},
    {nullptr, 0, nullptr},
    {QT_TRANSLATE_NOOP("MainMenu", "Velmora &User Guide"), kUserGuideCommand, "F1"},
    {QT_TRANSLATE_NOOP("MainMenu", "About Velmora &Details"), kAboutDetailsCommand, nullptr},
};

// The row count is deduced from the table, so adding a row needs no other change.
template <size_t count>
QMenu *AddMenu(QMenuBar &bar, const char *title, const MenuItem (&items)[count], MainMenu &menu,
               const std::function<void(int)> &runCommand) {
    QMenu *dropDown = bar.addMenu(QCoreApplication::translate("MainMenu", title));
    for (const MenuItem &item : items) {
        // A separator gets no map entry, so its command number 0 goes unused.
        if (!item.caption) {
            dropDown->addSeparator();
            continue;
        }
        // The caption's text after the tab is what the menu shows as the
        // shortcut, so the working key below is not shown a second time.
        QAction *action = dropDown->addAction(QCoreApplication::translate("MainMenu", item.caption));
        QList<QKeySequence> keys;
        if (item.shortcut) keys << QKeySequence(item.shortcut);
        if (item.otherShortcut) keys << QKeySequence(item.otherShortcut);
        // With neither key given the list is empty and the action has no shortcut.
        action->setShortcuts(keys);
        action->setCheckable(item.checkable);
        const int command = item.command;
        // The handler holds its own copies of the number and of runCommand, as it is called long
        // after this function has returned.
        QObject::connect(action, &QAction::triggered, [runCommand, command] { runCommand(command); });
        // A number should stand in one row only: a second row would replace the first one's action
        // in the map.
        menu.items[command] = action;
    }
    return dropDown;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar &bar, const std::function<void(int)> &runCommand) {
    // Holds plain pointers: the bar owns the menus and actions, so they are good only as long as
    // it lives.
    MainMenu menu;
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&File"), kFileItems, menu, runCommand);
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&Edit"), kEditItems, menu, runCommand);
    menu.filters = AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "Fil&ters"), kFiltersItems, menu, runCommand);
    // After Filters, which stays the third menu.
    menu.view = AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&View"), kViewItems, menu, runCommand);
    AddMenu(bar, QT_TRANSLATE_NOOP("MainMenu", "&Help"), kHelpItems, menu, runCommand);
    return menu;
}
