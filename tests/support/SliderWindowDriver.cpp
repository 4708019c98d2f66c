// SPDX-License-Identifier: GPL-3.0-or-later
#include "SliderWindowDriver.h"

namespace {

// Only red, green and blue reach the picture; the fourth value of the colour is not used.
void MakeFlat(Image &picture, uint32_t width, uint32_t height, Colour colour) {
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) picture.PutPixel(x, y, colour.red, colour.green, colour.blue);
}

}  // namespace

// The two faces of a button share a size but differ in brightness (160 against 80), so a test can
// tell from the pixels which one was drawn.
void LoadTestArtwork(Image &picture, const std::string &name) {
    if (name == "okay0") return MakeFlat(picture, kTestOkWidth, kTestButtonHeight, {0, 160, 0, 0});
    if (name == "okay1") return MakeFlat(picture, kTestOkWidth, kTestButtonHeight, {0, 80, 0, 0});
    if (name == "cancel0") return MakeFlat(picture, kTestCancelWidth, kTestButtonHeight, {160, 0, 0, 0});
    if (name == "cancel1") return MakeFlat(picture, kTestCancelWidth, kTestButtonHeight, {80, 0, 0, 0});
    if (name == "fadeeffects") return MakeFlat(picture, 250, 300, kFadePanelColour);
    picture.Destroy();
}

// The whole pointer state is replaced before the turn, so the window never sees a new position
// with an old button state.
void MovePointer(SliderWindow &window, uint32_t x, uint32_t y, bool held) {
    window.pointer = {x, y, held};
    window.Turn();
}

void PressAndRelease(SliderWindow &window, uint32_t x, uint32_t y) {
    // The first turn brings the pointer here with the button up, so that the change to held
    // happens at this very point, whatever the turns before left.
    MovePointer(window, x, y, false);
    MovePointer(window, x, y, true);
    MovePointer(window, x, y, false);
}

void ClickButton(SliderWindow &window, const SliderWindowParts &parts, int slot) {
    // The position is read at the time of the click, so the button must already have been placed.
    // A 60 x 24 button at (100, 200) is clicked at (130, 212).
    const Button &button = parts.buttons.Slot(slot);
    PressAndRelease(window, button.x + button.width / 2, button.y + button.height / 2);
}
