// SPDX-License-Identifier: GPL-3.0-or-later
// MainButtonActions.h - what each of the main window's ten buttons does to
// the document when the main loop reports it clicked.
#pragma once

#include "MainWindowState.h"

// Carries out the action of the button in `slot` (a MainButtonSlot; any
// other number does nothing). Effects, turns, zoom and Undo rebuild the
// view; Save leaves it as it is.
void CarryOutButtonAction(MainWindowState &state, int slot);
