// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelButtonKeys.h"

#include <QCoreApplication>

#include "MainButtonLayout.h"

// Single keys for the effects and turns; the Save button, which writes over
// the photo's file, takes a key that is not pressed by chance. None clashes
// with a menu's shortcut.
const PanelButtonKey kPanelButtonKeys[10] = {
    {kEnhanceSlot, QT_TRANSLATE_NOOP("PanelButtons", "Enhance"), "E"},
    {kAgeSlot, QT_TRANSLATE_NOOP("PanelButtons", "Age"), "A"},
    {kBrightenSlot, QT_TRANSLATE_NOOP("PanelButtons", "Brighten"), "B"},
    {kDarkenSlot, QT_TRANSLATE_NOOP("PanelButtons", "Darken"), "D"},
    {kRotateLeftSlot, QT_TRANSLATE_NOOP("PanelButtons", "Rotate Left"), "["},
    {kRotateRightSlot, QT_TRANSLATE_NOOP("PanelButtons", "Rotate Right"), "]"},
    {kZoomInSlot, QT_TRANSLATE_NOOP("PanelButtons", "Zoom In"), "+"},
    {kZoomOutSlot, QT_TRANSLATE_NOOP("PanelButtons", "Zoom Out"), "-"},
    {kSaveSlot, QT_TRANSLATE_NOOP("PanelButtons", "Save over the Photo's File"), "Ctrl+Shift+S"},
    {kUndoSlot, QT_TRANSLATE_NOOP("PanelButtons", "Undo All Changes since the Last Save"), "U"},
};

QString PanelButtonToolTip(int slot) {
    for (const PanelButtonKey &each : kPanelButtonKeys)
        if (each.slot == slot)
            return QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("PanelButtons", each.name),
                                                 QKeySequence(each.key).toString(QKeySequence::NativeText));
    return {};
}
