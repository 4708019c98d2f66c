#include "SliderWindow.h"

#include <algorithm>

namespace {

constexpr int32_t kSliderLength = 130;
constexpr int32_t kButtonGap = 20;
constexpr int32_t kButtonsAboveBottom = 30;
constexpr int32_t kPreviewTop = 12;

int32_t Centred(uint32_t outer, uint32_t inner) {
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
    const auto buttonsY = static_cast<uint32_t>(std::max<int32_t>(0, static_cast<int32_t>(ClientHeight()) - kButtonsAboveBottom));
    const int32_t left = Centred(width, okay0_.Width() + cancel0_.Width() + kButtonGap);
    const auto okX = static_cast<uint32_t>(std::max<int32_t>(0, left + static_cast<int32_t>(cancel0_.Width()) + kButtonGap));
    parts_.buttons.Place(kOkSlot, okX, buttonsY, &okay0_, &okay0_, &okay1_);
    parts_.buttons.Place(kCancelSlot, static_cast<uint32_t>(std::max(0, left)), buttonsY, &cancel0_, &cancel0_,
                         &cancel1_);
    parts_.slider.Init(static_cast<uint32_t>(std::max(0, Centred(width, kSliderLength))),
                       static_cast<uint32_t>(std::max(0, sliderY)), kSliderLength);
    closed_ = false;
    confirmed_ = false;
}

void SliderWindow::Turn() {
    if (closed_) return;
    if (parts_.slider.Drag(pointer.x, pointer.y, pointer.leftButtonHeld)) RemakePreview();
    ReadSlider();
    preview_.DrawInto(parts_.panel, Centred(ClientWidth(), preview_.Width()), kPreviewTop);
    const int clicked = parts_.buttons.Poll(pointer.x, pointer.y, pointer.leftButtonHeld);
    if (clicked == kOkSlot || clicked == kCancelSlot) {
        confirmed_ = clicked == kOkSlot;
        closed_ = true;
    }
}

void SliderWindow::Close() {
    if (closed_) return;
    confirmed_ = false;
    closed_ = true;
}

const Image &SliderWindow::Compose() {
    parts_.panel.DrawInto(parts_.backBuffer, 0, 0);
    parts_.buttons.DrawAll(parts_.backBuffer);
    parts_.slider.Draw(parts_.backBuffer);
    return parts_.backBuffer;
}
