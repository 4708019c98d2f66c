// SliderWindow.h - what the Properties and Fade Effects windows share: a
// panel with a preview, a slider and OK and Cancel buttons, and the turn
// of their modal loop.
//
// The window itself only records the pointer, paints the composed back
// buffer and calls Turn after each event it handles; this class holds the
// logic, so tests can drive it without a window.
#pragma once

#include <cstdint>
#include <string>

#include "Artwork.h"
#include "ButtonSet.h"
#include "Image.h"
#include "Slider.h"

// Kept for the program's lifetime and reused by every opening of either
// window, so the buttons' states carry over from one opening to the next.
struct SliderWindowParts {
    // Where the button faces and the Fade Effects panel come from.
    void (*loadArtwork)(Image &picture, const std::string &name) = LoadArtwork;
    Image panel;       // background, label and preview
    Image backBuffer;  // what a repaint shows
    ButtonSet buttons;
    Slider slider;
};

struct PointerState {
    uint32_t x = 0, y = 0;  // in the window's client coordinates
    bool leftButtonHeld = false;
};

class SliderWindow {
public:
    static constexpr int kOkSlot = 0;
    static constexpr int kCancelSlot = 1;

    explicit SliderWindow(SliderWindowParts &parts) : parts_(parts) {}
    virtual ~SliderWindow();
    SliderWindow(const SliderWindow &) = delete;
    SliderWindow &operator=(const SliderWindow &) = delete;

    // Written by the window from its pointer events.
    PointerState pointer;

    // One turn of the modal loop, after the window has handled an event:
    // drag the slider (re-making the preview when it moved), read the
    // slider, put the preview into the panel, poll the buttons.
    void Turn();
    // The close box: closes without confirming (an opening already closed
    // keeps its result).
    void Close();
    bool Closed() const { return closed_; }
    bool Confirmed() const { return confirmed_; }

    // The panel, buttons and slider composed into the back buffer.
    const Image &Compose();
    uint32_t ClientWidth() const { return parts_.panel.Width(); }
    uint32_t ClientHeight() const { return parts_.panel.Height(); }
    const Image &Preview() const { return preview_; }

protected:
    // Loads the button faces, places OK and Cancel 30 pixels above the
    // panel's bottom edge and the slider at sliderY, and starts the
    // opening unconfirmed and not closed.
    void PlaceControls(int32_t sliderY);
    // The slider moved: make the preview afresh for its value.
    virtual void RemakePreview() = 0;
    // Take the setting from the slider's current value.
    virtual void ReadSlider() = 0;

    SliderWindowParts &parts_;
    Image preview_;

private:
    Image okay0_, okay1_, cancel0_, cancel1_;
    bool closed_ = false;
    bool confirmed_ = false;
};
