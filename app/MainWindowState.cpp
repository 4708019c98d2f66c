// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowState.h"

#include <functional>

#include "Artwork.h"
#include "MainButtonLayout.h"

namespace {

// The buttons in the order their faces are loaded.
constexpr int kFaceLoadOrder[] = {kEnhanceSlot, kAgeSlot,        kDarkenSlot,      kBrightenSlot, kSaveSlot,
                                  kUndoSlot,    kRotateLeftSlot, kRotateRightSlot, kZoomOutSlot,  kZoomInSlot};

// A slot the table does not hold gets the first entry, so the returned reference is valid for
// whatever slot is passed.
const MainButtonPlace &PlaceOf(int slot) {
    for (const MainButtonPlace &place : kMainButtons)
        if (place.slot == slot) return place;
    return kMainButtons[0];
}

using ArtworkLoader = std::function<void(Image &picture, const std::string &name)>;

// The loader is a parameter so that the client-pixel and the 2x artwork come from this one list of
// names; a picture added here reaches both sets.
void LoadPanelArtwork(Image &filtering, Image &saveStrip, Image &zoomStrip, PanelPictures &panel, Image &statusBar,
                      const ArtworkLoader &load) {
    load(filtering, "filtering");
    load(saveStrip, "save_strip");
    load(zoomStrip, "zoom_strip");
    load(panel.strip, "strip");
    load(panel.topRight, "topright");
    load(panel.bottomRight, "bottomright");
    load(panel.bottomLeft, "bottomleft");
    load(panel.top, "top");
    load(panel.right, "right");
    load(panel.bottom, "bottom");
    load(panel.left, "left");
    load(statusBar, "statusbar");
}

// The face washed out toward light grey, as a disabled control looks.
void MakeGreyedFace(const Image &face, Image &greyed) {
    // Without a valid face to copy, the greyed one is not made. ShowButtonsEnabled tests for that
    // and keeps the normal face.
    if (!face.IsValid() || !greyed.CopyFrom(face)) return;
    for (uint32_t y = 0; y < greyed.Height(); ++y)
        for (uint32_t x = 0; x < greyed.Width(); ++x) {
            const Colour c = greyed.ReadPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // Three channels of at most 255 add up to 765, and 765 / 6 is 127, so the result stays
            // within 128 to 255 and fits a byte. Red 200, green 100, blue 60 gives 128 + 60 = 188.
            const auto grey = static_cast<uint8_t>(128 + (c.red + c.green + c.blue) / 6);
            greyed.PutPixel(x, y, grey, grey, grey);
        }
}

bool NeedsPhoto(int slot) { return slot != kZoomInSlot && slot != kZoomOutSlot; }

}  // namespace

void LoadMainWindowArtwork(MainWindowState &state) {
    LoadPanelArtwork(state.filtering, state.saveStrip, state.zoomStrip, state.panel, state.statusBar, LoadArtwork);
    for (int slot : kFaceLoadOrder) {
        const MainButtonPlace &place = PlaceOf(slot);
        Image(&faces)[2] = state.buttonFaces[slot];
        LoadArtwork(faces[0], place.normalFace);
        LoadArtwork(faces[1], place.pressedFace);
        MakeGreyedFace(faces[0], state.disabledFaces[slot]);
        // The button keeps the addresses of these pictures, not copies, and DeviceFaceOf
        // recognises them by address. The state must therefore stay where it is in memory while
        // its buttons are in use.
        state.buttons.Place(slot, place.x, place.y - state.panelRise, &faces[0], &faces[0], &faces[1]);
    }
}

void LoadDeviceArtwork(MainWindowState &state) {
    DeviceLook &device = state.device;
    // Fixes the factor at 2, so that LoadPanelArtwork can ask by name alone.
    const ArtworkLoader load = [](Image &picture, const std::string &name) { LoadArtworkAt(picture, name, 2); };
    LoadPanelArtwork(device.filtering, device.saveStrip, device.zoomStrip, device.panel, device.statusBar, load);
    for (int slot : kFaceLoadOrder) {
        const MainButtonPlace &place = PlaceOf(slot);
        Image(&faces)[2] = device.buttonFaces[slot];
        load(faces[0], place.normalFace);
        load(faces[1], place.pressedFace);
        MakeGreyedFace(faces[0], device.disabledFaces[slot]);
    }
    // Set even when a picture was missing, so UseDeviceScale does not try the load again.
    device.artworkLoaded = true;
}

// Compares addresses, not pixels: the slot and look at which the face is found pick the picture at
// the same place in the 2x arrays. A null face matches nothing and gives null.
const Image *DeviceFaceOf(const MainWindowState &state, const Image *face) {
    for (int slot = 0; slot < 10; ++slot) {
        if (face == &state.disabledFaces[slot]) return &state.device.disabledFaces[slot];
        for (int look = 0; look < 2; ++look)
            if (face == &state.buttonFaces[slot][look]) return &state.device.buttonFaces[slot][look];
    }
    return nullptr;
}

void PlaceButtons(MainWindowState &state) {
    for (const MainButtonPlace &place : kMainButtons) {
        const Button &button = state.buttons.Slot(place.slot);
        if (!button.inUse) continue;
        // Handing back the button's own faces keeps a greyed button greyed when only the rise has
        // changed.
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
        // A greyed button gets one face for all three looks, so pointing at it or pressing it
        // changes nothing on screen.
        state.buttons.Place(slot, place.x, place.y - state.panelRise, normal, normal, greyed ? normal : &faces[1]);
    }
}
