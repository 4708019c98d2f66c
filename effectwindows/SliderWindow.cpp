// SPDX-License-Identifier: GPL-3.0-or-later
#include "SliderWindow.h"

#include <algorithm>

namespace {

// Runs one opening of a slider dialog: PlaceControls resets it, Turn and SetValue change it, and a
// button, Close or Confirm ends it. Panel, buttons and slider live in the shared parts_, while the
// preview, button faces and flags belong to the opening. A new value passes through RemakePreview,
// ReadSlider and ShowPreview before settingChanged, so a listener finds everything up to date.
// Once closed_ is set, Turn and SetValue do nothing and the result stays.
constexpr int32_t kButtonGap = 20;
constexpr int32_t kButtonsAboveBottom = 30;

int32_t Centred(uint32_t outer, uint32_t inner) {
    // Signed, so an inner width above the outer one gives a negative offset instead of wrapping.
    return (static_cast<int32_t>(outer) - static_cast<int32_t>(inner)) / 2;
}

}  // namespace

SliderWindow::~SliderWindow() {
    // The shared button set must not keep pointing at this opening's faces.
    for (int slot : {kOkSlot, kCancelSlot}) {
        const Button &button = parts_.buttons.Slot(slot);
        parts_.buttons.Place(slot, button.x, button.y, nullptr, nullptr, nullptr);
    }
}

void SliderWindow::PlaceControls(int32_t sliderY) {
    parts_.loadArtwork(okay0_, "okay0");
    parts_.loadArtwork(okay1_, "okay1");
    parts_.loadArtwork(cancel0_, "cancel0");
    parts_.loadArtwork(cancel1_, "cancel1");
    const uint32_t width = ClientWidth();
    const auto buttonsY =
        static_cast<uint32_t>(std::max<int32_t>(0, static_cast<int32_t>(ClientHeight()) - kButtonsAboveBottom));
    // Cancel stands left of OK: with a 250 panel and faces 60 wide, left is (250 - 140) / 2 = 55,
    // and OK starts at 55 + 60 + 20 = 135.
    const int32_t left = Centred(width, okay0_.Width() + cancel0_.Width() + kButtonGap);
    const auto okX =
        static_cast<uint32_t>(std::max<int32_t>(0, left + static_cast<int32_t>(cancel0_.Width()) + kButtonGap));
    parts_.buttons.Place(kOkSlot, okX, buttonsY, &okay0_, &okay0_, &okay1_);
    parts_.buttons.Place(kCancelSlot, static_cast<uint32_t>(std::max(0, left)), buttonsY, &cancel0_, &cancel0_,
                         &cancel1_);
    sliderTop_ = std::max(0, sliderY);
    parts_.slider.Init(static_cast<uint32_t>(SliderLeft()), static_cast<uint32_t>(sliderTop_), kSliderLength);
    closed_ = false;
    confirmed_ = false;
    draggingPreview_ = false;
    sliderHeld_ = false;
    lastPointer_ = {};
}

int32_t SliderWindow::SliderLeft() const { return std::max(0, Centred(ClientWidth(), kSliderLength)); }

void SliderWindow::Turn() {
    if (closed_) return;
    // Comes before the slider, which is not offered the pointer while a preview drag holds it.
    DragPreview();
    const bool moved = !draggingPreview_ && parts_.slider.Drag(pointer.x, pointer.y, pointer.leftButtonHeld);
    sliderHeld_ = moved;
    if (moved) RemakePreview();
    ReadSlider();
    ShowPreview();
    if (moved && settingChanged) settingChanged();
    const int clicked = parts_.buttons.Poll(pointer.x, pointer.y, pointer.leftButtonHeld);
    if (clicked == kOkSlot || clicked == kCancelSlot) {
        confirmed_ = clicked == kOkSlot;
        closed_ = true;
    }
}

int32_t SliderWindow::PreviewLeft() const { return Centred(ClientWidth(), preview_.Width()); }

bool SliderWindow::InPreview(uint32_t x, uint32_t y) const {
    // In 64 bits a negative left edge compares correctly with the unsigned pointer.
    const int64_t left = PreviewLeft();
    const int64_t px = x, py = y;
    return px >= left && px < left + preview_.Width() && py >= kPreviewTop && py < kPreviewTop + preview_.Height();
}

// Coordinates come as 16-bit numbers; a pointer dragged left of or above
// the window wraps round, so the travel is taken in 16 bits as well.
void SliderWindow::DragPreview() {
    const bool pressed = pointer.leftButtonHeld && !lastPointer_.leftButtonHeld;
    // Decided only at the press, so a drag may leave the preview, and one begun elsewhere never
    // takes hold of it.
    if (pressed) draggingPreview_ = InPreview(pointer.x, pointer.y);
    if (!pointer.leftButtonHeld) draggingPreview_ = false;
    if (draggingPreview_) {
        // From x 3 to 65534 (2 left of the window) the difference 65531 becomes -5.
        const auto dx = static_cast<int16_t>(static_cast<uint16_t>(pointer.x - lastPointer_.x));
        const auto dy = static_cast<int16_t>(static_cast<uint16_t>(pointer.y - lastPointer_.y));
        // Negated because pushing the picture right by 5 shows what lies 5 pixels further left.
        if ((dx != 0 || dy != 0) && MoveSample(-dx, -dy)) RemakePreview();
    }
    // Stored on every open turn, dragging or not, or the next press and travel would be measured
    // from an old position.
    lastPointer_ = pointer;
}

void SliderWindow::ShowPreview() {
    preview_.DrawInto(parts_.panel, PreviewLeft(), kPreviewTop);
}

void SliderWindow::Confirm() {
    if (closed_) return;
    confirmed_ = true;
    closed_ = true;
}

int32_t SliderWindow::ShownNumber() const { return static_cast<int32_t>(parts_.slider.Value()); }

void SliderWindow::StepValue(Step step) {
    const float from = static_cast<float>(ShownNumber());
    switch (step) {
        case Step::Down1: SetValue(from - 1.0f); break;
        case Step::Up1: SetValue(from + 1.0f); break;
        case Step::Down10: SetValue(from - 10.0f); break;
        case Step::Up10: SetValue(from + 10.0f); break;
        case Step::ToStart: SetValue(0.0f); break;
        case Step::ToEnd: SetValue(100.0f); break;
    }
}

bool SliderWindow::SetValue(float value) {
    if (closed_) return false;
    const float before = parts_.slider.Value();
    parts_.slider.SetValue(value);
    // Compared after the slider has held the value to its range, so a step up at 100 makes no new
    // preview.
    if (parts_.slider.Value() == before) return false;
    RemakePreview();
    ReadSlider();
    ShowPreview();
    if (settingChanged) settingChanged();
    return true;
}

void SliderWindow::Close() {
    if (closed_) return;
    confirmed_ = false;
    closed_ = true;
}

const Image &SliderWindow::Compose() {
    // The panel goes first and covers the buttons and knob of the last composition.
    parts_.panel.DrawInto(parts_.backBuffer, 0, 0);
    parts_.buttons.DrawAll(parts_.backBuffer);
    parts_.slider.Draw(parts_.backBuffer);
    return parts_.backBuffer;
}
