// SPDX-License-Identifier: GPL-3.0-or-later
// Slider.h - the horizontal 0-to-100 control of the modal windows.
//
// The track and the knob are pictures drawn into the window's back buffer.
// While the left button is held with the pointer in the slider's hot band
// (13 pixels beyond each end of the track, and the knob's height around
// its top line) the value follows the pointer. Once dragged, a slider keeps
// the pointer captured, so no other slider reacts, until any slider is set
// up again.
#pragma once

#include <cstdint>

#include "Image.h"

class Slider {
public:
    // Places the track with its left end at (x, y); the value becomes 100.
    void Init(uint32_t x, uint32_t y, int32_t length);
    // True when this call moved the value into line with the pointer.
    bool Drag(uint32_t pointerX, uint32_t pointerY, bool leftButtonHeld);
    // The track at (x, y) and the knob centred on the value; nothing before Init.
    void Draw(Image &target) const;
    float Value() const { return value_; }
    // Where Draw puts the knob: its top-left corner and size (all zero
    // before Init).
    struct KnobPlace {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    KnobPlace Knob() const;
    // Sets the value from the keyboard or a typed number, held to 0..100.
    void SetValue(float value);

private:
    int32_t id_ = 0;
    uint32_t x_ = 0, y_ = 0;
    int32_t length_ = 0;
    float value_ = 0.0f;
    Image track_;
    const Image *knob_ = nullptr;
};
