// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowState.h"

#include "Artwork.h"
#include "MainButtonLayout.h"

namespace {

// The buttons in the order their faces are loaded.
constexpr int kFaceLoadOrder[] = {kEnhanceSlot, kAgeSlot,        kDarkenSlot,      kBrightenSlot, kSaveSlot,
                                  kUndoSlot,    kRotateLeftSlot, kRotateRightSlot, kZoomOutSlot,  kZoomInSlot};

const MainButtonPlace &PlaceOf(int slot) {
    for (const MainButtonPlace &place : kMainButtons)
        if (place.slot == slot) return place;
    return kMainButtons[0];
}

void LoadPanelArtwork(MainWindowState &state) {
    LoadArtwork(state.filtering, "filtering");
    LoadArtwork(state.saveStrip, "save_strip");
    LoadArtwork(state.zoomStrip, "zoom_strip");
    PanelPictures &panel = state.panel;
    LoadArtwork(panel.strip, "strip");
    LoadArtwork(panel.topRight, "topright");
    LoadArtwork(panel.bottomRight, "bottomright");
    LoadArtwork(panel.bottomLeft, "bottomleft");
    LoadArtwork(panel.top, "top");
    LoadArtwork(panel.right, "right");
    LoadArtwork(panel.bottom, "bottom");
    LoadArtwork(panel.left, "left");
    LoadArtwork(state.statusBar, "statusbar");
}

}  // namespace

void LoadMainWindowArtwork(MainWindowState &state) {
    LoadPanelArtwork(state);
    for (int slot : kFaceLoadOrder) {
        const MainButtonPlace &place = PlaceOf(slot);
        Image(&faces)[2] = state.buttonFaces[slot];
        LoadArtwork(faces[0], place.normalFace);
        LoadArtwork(faces[1], place.pressedFace);
        state.buttons.Place(slot, place.x, place.y, &faces[0], &faces[0], &faces[1]);
    }
}
