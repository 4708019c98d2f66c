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

// The one picture the view shows: the override picture while one is set,
// else the backup while the before/after comparison is on, else the working
// picture.
const Image &ShownPicture(const MainWindowState &state);

// Rebuilds the display and frame pictures from the shown picture and the
// zoom, and the status line. False, and nothing changed, without a photo.
bool RebuildView(MainWindowState &state);

// The room the photo is shown in: the client area less the panel, the
// frame and the status bar.
ViewRoom PhotoRoom(const MainWindowState &state);
// The scale at which the fitted view (zoom 1.0) shows the shown picture;
// at most 1.
double FitScale(const MainWindowState &state);
// The scale the view shows now, fitted or beyond.
double CurrentScale(const MainWindowState &state);

// The status line from the working picture's name and size.
void UpdateStatusText(MainWindowState &state);

// Composes the whole window into the back buffer: background, status bar,
// status line, frame, photo, buttons and, while a plug-in runs, the
// filtering sign.
void ComposeWindow(MainWindowState &state);

// The window at device pixels (state.device), for a screen with `scale`
// (ArtworkScaleFor of its device pixel ratio) device pixels to the client
// pixel. Switching to 2 loads the 2x artwork the first time and builds the
// device background and display; from then on ResizeClientArea and
// RebuildView keep them up to date. 1 leaves the back buffer alone on screen.
void UseDeviceScale(MainWindowState &state, int scale);

// Composes the same window as ComposeWindow into state.device.buffer, at
// device pixels from the 2x artwork: the photo sampled at device pixels and
// the status line drawn at twice the size.
void ComposeDeviceWindow(MainWindowState &state);
