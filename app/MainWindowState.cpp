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

// The face washed out toward light grey, as a disabled control looks.
void MakeGreyedFace(const Image &face, Image &greyed) {
    if (!face.IsValid() || !greyed.CopyFrom(face)) return;
    for (uint32_t y = 0; y < greyed.Height(); ++y)
        for (uint32_t x = 0; x < greyed.Width(); ++x) {
            const Colour c = greyed.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            const auto grey = static_cast<uint8_t>(128 + (c.red + c.green + c.blue) / 6);
            greyed.PutPixel(x, y, grey, grey, grey);
        }
}

bool NeedsPhoto(int slot) { return slot != kZoomInSlot && slot != kZoomOutSlot; }

}  // namespace

void LoadMainWindowArtwork(MainWindowState &state) {
    LoadPanelArtwork(state);
    for (int slot : kFaceLoadOrder) {
        const MainButtonPlace &place = PlaceOf(slot);
        Image(&faces)[2] = state.buttonFaces[slot];
        LoadArtwork(faces[0], place.normalFace);
        LoadArtwork(faces[1], place.pressedFace);
        MakeGreyedFace(faces[0], state.disabledFaces[slot]);
        state.buttons.Place(slot, place.x, place.y - state.panelRise, &faces[0], &faces[0], &faces[1]);
    }
}

void PlaceButtons(MainWindowState &state) {
    for (const MainButtonPlace &place : kMainButtons) {
        const Button &button = state.buttons.Slot(place.slot);
        if (!button.inUse) continue;
        state.buttons.Place(place.slot, place.x, place.y - state.panelRise, button.faces[0], button.faces[1],
                            button.faces[2]);
    }
}

void ShowButtonsEnabled(MainWindowState &state, bool photoOpen) {
    for (const MainButtonPlace &place : kMainButtons) {
        const int slot = place.slot;
        if (!state.buttons.Slot(slot).inUse) continue;  // not placed: no artwork loaded
        Image(&faces)[2] = state.buttonFaces[slot];
        const bool greyed = !photoOpen && NeedsPhoto(slot) && state.disabledFaces[slot].IsValid();
        const Image *normal = greyed ? &state.disabledFaces[slot] : &faces[0];
        state.buttons.Place(slot, place.x, place.y - state.panelRise, normal, normal, greyed ? normal : &faces[1]);
    }
}
