// SPDX-License-Identifier: GPL-3.0-or-later
// MainLoop.h - the program's heartbeat: a loop that waits for window
// events, handles them, polls the ten buttons once for each pointer event
// the client area recorded (so no press or release is lost between two
// polls), carries out a clicked button's action and shows the result.
#pragma once

#include "MainWindow.h"

class MainLoop {
public:
    explicit MainLoop(MainWindow &window) : window_(window) {}

    // One turn: the pending events, a poll of the buttons for each pointer
    // event recorded (one with the current pointer when there was none),
    // the clicked buttons' actions and, when the look changed, a repaint.
    // False once Exit or closing the window asked the program to end.
    bool RunTurn();
    // Turns until the program is to end, sleeping between turns until the
    // next window event.
    void Run();

private:
    MainWindow &window_;
};
