// SPDX-License-Identifier: GPL-3.0-or-later
// ButtonSet.h - 64 bitmap buttons drawn into a picture and driven by
// polling the pointer rather than by window messages.
//
// A button clicks when the left button is released over it after it showed
// pressed at the end of the previous poll, also when the press began
// elsewhere; pressing on it and moving off before the release clicks
// nothing. Only the first slot under the pointer reacts.
#pragma once

#include <cstdint>

#include "Button.h"
#include "Image.h"

class ButtonSet {
public:
    static constexpr int kSlotCount = 64;

    // Sets the slot's corner and faces (not owned); the size comes from
    // face 0 (zero when it is missing). The slot's state carries over.
    void Place(int slot, uint32_t x, uint32_t y, const Image *face0, const Image *face1, const Image *face2);
    // Updates every slot's state; the slot clicked in this poll, or -1.
    int Poll(uint32_t pointerX, uint32_t pointerY, bool leftButtonHeld);
    // Draws the face of every shown slot for its state, slots in order.
    void DrawAll(Image &target) const;
    const Button &Slot(int slot) const;

private:
    Button slots_[kSlotCount];
};
