// SPDX-License-Identifier: GPL-3.0-or-later
// SliderWindow.h - what the Properties and Fade Effects windows share: a
// panel with a preview, a slider and OK and Cancel buttons, and the turn
// of their modal loop.
//
// The window itself only records the pointer, paints the composed back
// buffer and calls Turn after each event it handles; this class holds the
// logic, so tests can drive it without a window.
#pragma once

#include <cstdint>
#include <functional>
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
    // The same artwork at a scale (2: the "@2x" set), for a window drawn at
    // device pixels; a missing 2x picture comes as the 1x one doubled.
    bool (*loadArtworkAt)(Image &picture, const std::string &name, int scale) = LoadArtworkAt;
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
    // Called after the setting changed (dragged, stepped or typed), once the
    // preview shows it; the main window's live canvas listens here.
    std::function<void()> settingChanged;

    // One turn of the modal loop, after the window has handled an event:
    // drag the slider (re-making the preview when it moved), read the
    // slider, put the preview into the panel, poll the buttons.
    void Turn();
    // The close box: closes without confirming (an opening already closed
    // keeps its result).
    void Close();
    // Enter: closes as OK does.
    void Confirm();
    bool Closed() const { return closed_; }

    // The keyboard's steps: Left/Right by 1, Page Down/Up by 10, Home and
    // End to the ends. A step starts from the setting shown (the value
    // truncated), so 57.7 steps to 56 or 58.
    enum class Step { Down1, Up1, Down10, Up10, ToStart, ToEnd };
    void StepValue(Step step);
    // A value typed or stepped to: the slider moves there (held to 0..100)
    // and the preview follows. False when the value was already that.
    bool SetValue(float value);
    // The value as the number beside the slider shows it.
    int32_t ShownNumber() const;
    float Value() const { return parts_.slider.Value(); }
    bool Confirmed() const { return confirmed_; }
    // A click on the main window's canvas at (x, y) of the working picture:
    // the preview shows the sample centred there. Nothing by default, as the
    // Fade Effects preview shows the whole picture.
    virtual void CentreSampleOn(int64_t /*x*/, int64_t /*y*/) {}

    // The panel, buttons and slider composed into the back buffer.
    const Image &Compose();
    // Where the slider's track starts and how long it is.
    int32_t SliderLeft() const;
    int32_t SliderTop() const { return sliderTop_; }
    static constexpr int32_t kSliderLength = 130;
    uint32_t ClientWidth() const { return parts_.panel.Width(); }
    uint32_t ClientHeight() const { return parts_.panel.Height(); }
    const Image &Preview() const { return preview_; }
    // Where the preview stands: centred, kPreviewTop from the top.
    static constexpr int32_t kPreviewTop = 12;
    int32_t PreviewLeft() const;
    // True while the slider follows the pointer (held in its band at the
    // last turn).
    bool SliderHeld() const { return sliderHeld_; }
    // What the window is drawn with: the button states, the artwork.
    const SliderWindowParts &Parts() const { return parts_; }

protected:
    // Loads the button faces, places OK and Cancel 30 pixels above the
    // panel's bottom edge and the slider at sliderY, and starts the
    // opening unconfirmed and not closed.
    void PlaceControls(int32_t sliderY);
    // Puts the preview into the panel.
    void ShowPreview();
    // A press inside the preview and a drag from there moves what it
    // shows by the pointer's travel, as if pushing the picture; true when
    // it moved (the preview is then made afresh). Nothing moves by default.
    virtual bool MoveSample(int64_t /*dx*/, int64_t /*dy*/) { return false; }
    // The slider moved: make the preview afresh for its value.
    virtual void RemakePreview() = 0;
    // Take the setting from the slider's current value.
    virtual void ReadSlider() = 0;

    SliderWindowParts &parts_;
    Image preview_;

private:
    Image okay0_, okay1_, cancel0_, cancel1_;
    bool InPreview(uint32_t x, uint32_t y) const;
    void DragPreview();

    int32_t sliderTop_ = 0;
    // The pointer as the last turn saw it, and whether a press in the
    // preview is being dragged.
    PointerState lastPointer_;
    bool draggingPreview_ = false;
    bool sliderHeld_ = false;
    bool closed_ = false;
    bool confirmed_ = false;
};
