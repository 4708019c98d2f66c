// SPDX-License-Identifier: GPL-3.0-or-later
// MenuCommands.h - the command numbers of the main window's menu items.
#pragma once

enum MenuCommand {
    kOpenCommand = 1001,
    kSaveAsCommand = 1002,
    kPageSetupCommand = 1006,
    kPrintCommand = 1007,
    kExitCommand = 1009,
    kFirstRecentCommand = 1020,  // Open Recent entry n has the number 1020 + n (n below 10)
    kCopyCommand = 1200,
    kPasteCommand = 1201,
    kUndoCommand = 1210,
    kRedoCommand = 1211,
    kRepeatFilterCommand = 1290,        // the last plug-in again with its setting
    kRepeatFilterAskingCommand = 1291,  // the last plug-in's window again
    kFadeEffectsCommand = 1300,
    kFirstFilterCommand = 1301,  // plug-in entry n has the number 1301 + n
    kAboutCommand = 1400,
    kUserGuideCommand = 1403,
    kAboutDetailsCommand = 1404,  // the user guide's page on the version, licences and credits
    kZoomInCommand = 1500,
    kZoomOutCommand = 1501,
    kFitCommand = 1502,
    kActualSizeCommand = 1503,
    kBeforeAfterCommand = 1504,  // shows the photo as loaded or last saved while checked
};
