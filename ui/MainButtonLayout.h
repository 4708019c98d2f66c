// SPDX-License-Identifier: GPL-3.0-or-later
// MainButtonLayout.h - the main window's ten buttons: slot, artwork and
// position in client coordinates. The normal face also serves as the
// hovered face; the pressed face is shown while the button is held.
#pragma once

#include <cstdint>

enum MainButtonSlot {
    kEnhanceSlot = 0,
    kAgeSlot,
    kBrightenSlot,
    kDarkenSlot,
    kRotateLeftSlot,
    kRotateRightSlot,
    kZoomInSlot,
    kZoomOutSlot,
    kSaveSlot,
    kUndoSlot,
};

struct MainButtonPlace {
    int slot;
    const char *normalFace;
    const char *pressedFace;
    uint32_t x, y;
};

extern const MainButtonPlace kMainButtons[10];
