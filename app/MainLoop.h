// SPDX-License-Identifier: GPL-3.0-or-later
// MainLoop.h - the program's heartbeat: a polling loop that handles the
// pending window events, polls the ten buttons with the pointer state the
// client area recorded, carries out a clicked button's action and shows
// the result.
#pragma once

#include "MainWindow.h"

class MainLoop {
public:
    explicit MainLoop(MainWindow &window) : window_(window) {}

    // One turn: a 1 ms pause, the pending events, one poll of the buttons,
    // the clicked button's action and, when the look changed, a repaint.
    // False once Exit or closing the window asked the program to end.
    bool RunTurn();
    // Turns until the program is to end.
    void Run();

private:
    MainWindow &window_;
};
