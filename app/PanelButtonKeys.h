// SPDX-License-Identifier: GPL-3.0-or-later
// PanelButtonKeys.h - each panel button's name and key: the key works as a
// click on the button, and both show in the button's tooltip.
#pragma once

#include <QKeySequence>
#include <QString>

struct PanelButtonKey {
    int slot;          // MainButtonSlot
    const char *name;  // in the "PanelButtons" translation context
    const char *key;   // a QKeySequence text
};

extern const PanelButtonKey kPanelButtonKeys[10];

// "Name (Key)" for the button in the slot, translated; empty for no button.
QString PanelButtonToolTip(int slot);
