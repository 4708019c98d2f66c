// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindowState.h - the main window's document and look: the pictures
// being edited and shown, the artwork the window is drawn from, the zoom,
// the ten buttons and the pointer state the window records for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ButtonSet.h"
#include "Image.h"
#include "PhotoMetadata.h"
#include "UndoHistory.h"
#include "ViewZoom.h"
#include "ZoomSteps.h"

class QPrinter;

struct PanelPictures {
    Image strip, topRight, bottomRight, bottomLeft, top, right, bottom, left;
};

// The window at device pixels on a screen whose device pixel ratio is
// above 1: the 2x artwork and the pictures composed from it at `scale`
// times the client size (DeviceLook.h). Layout and hit tests stay in
// client pixels; only what reaches the screen is drawn finer.
struct DeviceLook {
    int scale = 1;  // 1: the window shows the back buffer itself
    bool artworkLoaded = false;
    PanelPictures panel;
    Image saveStrip, zoomStrip, statusBar, filtering;
    Image buttonFaces[10][2];
    Image disabledFaces[10];
    Image background;  // the frame and panel
    Image display;     // the shown picture, sampled at device pixels
    Image frame;       // the line round the photo, `scale` pixels wide
    Image buffer;      // the whole window, what the screen shows
};

// The pointer as one event left it.
struct PointerSample {
    uint32_t x = 0, y = 0;
    bool leftButtonHeld = false;
};

struct MainWindowState {
    Image backBuffer;        // 4 bytes per pixel, always the client size
    Image working;           // the photo being edited
    std::string photoPath;   // its file; empty for a pasted photo until saved
    Image backup;            // the photo as last loaded or saved with the Save button
    UndoHistory history;     // the changes to working and backup since the photo was loaded
    PhotoMetadata metadata;  // the camera data of the photo as loaded, kept in every save
    Image display;           // the shown picture (ShownPicture) scaled to the view
    Image background;        // the frame and panel at the client size
    Image frame;             // draws the 1-pixel black line round the photo
    PanelPictures panel;
    Image statusBar;
    float zoom = kZoomStart;
    // The view beyond "fit": 0 while the photo is fitted (and `zoom`
    // applies), else shown pixels per photo pixel, with `centre` at the
    // middle of the photo's room.
    double scale = 0;
    ViewCentre centre;
    std::string zoomText;  // the zoom level on the status bar, "100%"
    // What the view shows instead of the working picture: a picture set by
    // someone else (a live preview; not owned, shown while set and valid),
    // else the backup while the before/after comparison is on.
    const Image *overridePicture = nullptr;
    bool showingKept = false;
    // How far the panel is drawn raised in a short client area (PanelRise).
    uint32_t panelRise = 0;
    ButtonSet buttons;
    Image buttonFaces[10][2];  // by slot: normal (also hovered), pressed
    Image disabledFaces[10];   // by slot: the normal face greyed, shown without a photo
    Image saveStrip, zoomStrip;
    std::string statusText;
    bool leftButtonHeld = false;
    uint32_t pointerX = 0, pointerY = 0;
    // Every pointer event since the buttons were last polled, oldest first,
    // so that a press and release between two polls still click.
    std::vector<PointerSample> pointerSamples;

    // Shown over the photo while a plug-in runs.
    Image filtering;
    bool filteringSign = false;
    // The start-up and About picture, and its 2x form on a screen that
    // has more device pixels (not loaded otherwise).
    Image splash, splash2x;
    DeviceLook device;
    // The printer settings kept for the run (Printing.h); none until start-up
    // fetches the default printer's, and Page Setup and Print do nothing without.
    std::shared_ptr<QPrinter> printer;
};

// Loads the window's artwork (not the splash) and places the ten buttons.
// Missing artwork has been reported and leaves empty pictures behind.
void LoadMainWindowArtwork(MainWindowState &state);

// Loads the 2x artwork into state.device: the same pictures as
// LoadMainWindowArtwork, at twice the size.
void LoadDeviceArtwork(MainWindowState &state);

// The 2x counterpart of a button face (a normal, pressed or greyed face of
// the window's artwork), or null.
const Image *DeviceFaceOf(const MainWindowState &state, const Image *face);

// Places the ten buttons again where the layout and the panel's rise put
// them, with the faces they show now.
void PlaceButtons(MainWindowState &state);

// Shows the buttons that need a photo (all but the zoom buttons) in their
// normal faces, or greyed when no photo is open.
void ShowButtonsEnabled(MainWindowState &state, bool photoOpen);
