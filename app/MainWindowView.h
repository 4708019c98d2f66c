// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindowView.h - what the main window shows, composed without a
// window: the back buffer and background at the client size, the display
// and frame pictures of the photo, the status line, and the composed
// picture that the window copies to the screen.
#pragma once

#include <cstdint>

#include "MainWindowState.h"

// The back buffer and background picture at a new client size.
void ResizeClientArea(MainWindowState &state, uint32_t clientWidth, uint32_t clientHeight);

// Rebuilds the display and frame pictures from the working picture and the
// zoom, and the status line. False, and nothing changed, without a photo.
bool RebuildView(MainWindowState &state);

// The status line from the working picture's name and size.
void UpdateStatusText(MainWindowState &state);

// Composes the whole window into the back buffer: background, status bar,
// status line, frame, photo, buttons and, while a plug-in runs, the
// filtering sign.
void ComposeWindow(MainWindowState &state);
