// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonSet.h"

namespace {

// Tracks buttons by polling: Place fills a slot, Poll turns the pointer's position and the left
// button into a state for each slot, and DrawAll paints the face for that state. Poll therefore
// has to run before DrawAll for the faces to be current. A click is reported on release, when the
// slot under the pointer was pressed at the previous poll.
enum ButtonState : uint8_t { kNormal = 0, kHovered = 1, kPressed = 2 };

bool IsSlotNumber(int slot) { return slot >= 0 && slot < ButtonSet::kSlotCount; }

// Edges included; 64-bit sums so that no corner wraps around.
bool Covers(const Button &button, uint32_t pointerX, uint32_t pointerY) {
    return pointerX >= button.x && pointerY >= button.y && pointerX <= static_cast<uint64_t>(button.x) + button.width &&
           pointerY <= static_cast<uint64_t>(button.y) + button.height;
}

}  // namespace

void ButtonSet::Place(int slot, uint32_t x, uint32_t y, const Image *face0, const Image *face1, const Image *face2) {
    if (!IsSlotNumber(slot)) return;
    Button &button = slots_[slot];
    button.x = x;
    button.y = y;
    button.faces[0] = face0;
    button.faces[1] = face1;
    button.faces[2] = face2;
    button.width = face0 ? face0->Width() : 0;
    button.height = face0 ? face0->Height() : 0;
    button.inUse = true;
    button.shown = true;
}

int ButtonSet::Poll(uint32_t pointerX, uint32_t pointerY, bool leftButtonHeld) {
    int clicked = -1;
    bool taken = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Button &button = slots_[slot];
        // The lowest-numbered slot under the pointer takes the hit, and every other slot returns
        // to normal. Sliding off a button before release thus cancels the click.
        const bool hit = !taken && button.shown && button.inUse && Covers(button, pointerX, pointerY);
        taken = taken || hit;
        if (!hit) {
            button.state = kNormal;
        } else if (!leftButtonHeld && button.previousState == kPressed) {
            clicked = slot;
            button.state = kNormal;
        } else {
            button.state = leftButtonHeld ? kPressed : kHovered;
        }
        button.previousState = button.state;
    }
    return clicked;
}

void ButtonSet::DrawAll(Image &target) const {
    for (const Button &button : slots_) {
        // A state without a face draws nothing, though the slot can still be clicked.
        const Image *face = button.state < 3 ? button.faces[button.state] : nullptr;
        if (button.shown && face)
            face->DrawInto(target, static_cast<int32_t>(button.x), static_cast<int32_t>(button.y));
    }
}

const Button &ButtonSet::Slot(int slot) const {
    // A number out of range yields this shared empty slot, so the returned reference is valid for
    // any argument.
    static const Button kNoButton;
    return IsSlotNumber(slot) ? slots_[slot] : kNoButton;
}
