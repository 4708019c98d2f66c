// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainButtonLayout.h"

// A constant table whose rows each carry their own slot number. Rows run in enum order, so index
// and slot agree: row 9 is kUndoSlot, placed above row 8.
const MainButtonPlace kMainButtons[10] = {
    {kEnhanceSlot, "enhance0", "enhance1", 33, 115},
    {kAgeSlot, "age0", "age1", 33, 213},
    {kBrightenSlot, "brighten0", "brighten1", 70, 248},
    {kDarkenSlot, "darken0", "darken1", 20, 248},
    {kRotateLeftSlot, "rotateleft0", "rotateleft1", 18, 314},
    {kRotateRightSlot, "rotateright0", "rotateright1", 70, 314},
    {kZoomInSlot, "zoomin0", "zoomin1", 70, 387},
    {kZoomOutSlot, "zoomout0", "zoomout1", 21, 387},
    {kSaveSlot, "save0", "save1", 26, 502},
    {kUndoSlot, "undo0", "undo1", 26, 469},
};
