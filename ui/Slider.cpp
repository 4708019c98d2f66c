// SPDX-License-Identifier: GPL-3.0-or-later
#include "Slider.h"

#include <algorithm>

namespace {

// Shared by every slider of the program. Only one modal window with
// sliders is open at a time, so they need no locking.
int32_t lastSliderId = 0;
// Drag sets this and only Init clears it, so letting go of the button does not end the capture.
int32_t capturedSliderId = 0;  // 0: none
Image trackTile;
Image knobPicture;

constexpr uint8_t kKnobGrey = 200;
constexpr uint8_t kTrackGrey = 128;
// How far the hot band reaches beyond the knob's half width at either end.
constexpr int64_t kBandMargin = 10;

void BuildSharedPictures() {
    // The valid track tile doubles as the mark that both pictures exist, so they are built once,
    // on the first Init.
    if (trackTile.IsValid()) return;
    trackTile.CreateWithAlpha(1, 2);
    trackTile.PutPixel(0, 0, 0, 0, 0);
    trackTile.PutPixel(0, 1, kTrackGrey, kTrackGrey, kTrackGrey);
    knobPicture.CreateWithAlpha(6, 12);
    const uint32_t width = knobPicture.Width(), height = knobPicture.Height();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const uint8_t level = border ? 0 : kKnobGrey;
            knobPicture.PutPixel(x, y, level, level, level);
        }
}

}  // namespace

void Slider::Init(uint32_t x, uint32_t y, int32_t length) {
    capturedSliderId = 0;
    // Ids start at 1, which leaves 0 to mean both no capture and a slider not yet set up.
    id_ = ++lastSliderId;
    BuildSharedPictures();
    x_ = x;
    y_ = y;
    length_ = length;
    // A negative length gives an empty track picture; length_ keeps the raw value, and Drag
    // refuses anything not above zero.
    track_.Create(static_cast<uint32_t>(std::max(length, 0)), 2);
    const int32_t tileWidth = static_cast<int32_t>(trackTile.Width());
    for (int32_t i = 0; tileWidth > 0 && i + tileWidth <= length; i += tileWidth) trackTile.DrawInto(track_, i, 0);
    // Points at the shared static picture, which this slider does not own.
    knob_ = &knobPicture;
    value_ = 100.0f;
}

bool Slider::Drag(uint32_t pointerX, uint32_t pointerY, bool leftButtonHeld) {
    if (!leftButtonHeld || id_ == 0 || length_ <= 0) return false;
    if (capturedSliderId != 0 && capturedSliderId != id_) return false;
    // Signed bounds, so that a slider near the window's left or top edge
    // still has its band.
    const int64_t halfKnobWidth = knob_->Width() / 2, halfKnobHeight = knob_->Height() / 2;
    const int64_t px = pointerX, py = pointerY, left = x_, top = y_;
    // With x 50, length 200 and the 6-pixel knob, pointer columns 37 to 262 are accepted.
    if (px < left - halfKnobWidth - kBandMargin || px >= left + length_ + halfKnobWidth + kBandMargin) return false;
    if (py < top - halfKnobHeight || py >= top + halfKnobHeight) return false;
    capturedSliderId = id_;
    // In that example column 100 gives 25, while column 40 gives -5 and is clamped to 0. The
    // length check above rules out division by zero.
    const double value = static_cast<double>(px - left) / length_ * 100.0;
    value_ = static_cast<float>(std::clamp(value, 0.0, 100.0));
    return true;
}

void Slider::SetValue(float value) { value_ = std::clamp(value, 0.0f, 100.0f); }

Slider::KnobPlace Slider::Knob() const {
    if (id_ == 0) return {};
    const int64_t halfKnobWidth = knob_->Width() / 2, halfKnobHeight = knob_->Height() / 2;
    // 0.01f is slightly below 0.01 and the cast below truncates: value 25 with x 50 and length 200
    // gives just under 97, so 96. A double constant would shift the knob by a pixel.
    const double knobX = static_cast<double>(value_) * static_cast<double>(0.01f) * length_ +
                         static_cast<double>(static_cast<int64_t>(x_) - halfKnobWidth);
    // The extra 1 centres the 12-row knob on the two-row track: for y 20 it covers rows 15 to 26
    // around rows 20 and 21.
    const int64_t knobY = static_cast<int64_t>(y_) - halfKnobHeight + 1;
    return {static_cast<int32_t>(knobX), static_cast<int32_t>(knobY), static_cast<int32_t>(knob_->Width()),
            static_cast<int32_t>(knob_->Height())};
}

void Slider::Draw(Image &target) const {
    // Before Init knob_ is null, so this check must come first.
    if (id_ == 0) return;
    track_.DrawInto(target, static_cast<int32_t>(x_), static_cast<int32_t>(y_));
    const KnobPlace knob = Knob();
    knob_->DrawInto(target, knob.x, knob.y);
}
