// SPDX-License-Identifier: GPL-3.0-or-later
// FadeWindowModel.h - the Fade Effects window without its window: the
// "fadeeffects" panel with a preview of the working picture faded toward
// the backup picture by the slider's value, the slider and OK / Cancel.
//
// Both pictures are shrunk to fit 210 x 210 once when the window opens;
// every preview fades a fresh copy of the shrunk working picture.
#pragma once

#include "SliderWindow.h"

class FadeWindowModel : public SliderWindow {
public:
    using SliderWindow::SliderWindow;

    // Loads the panel and makes the shrunk copies and the first preview
    // (the unfaded picture, as the slider starts at 100). False when the
    // panel artwork or a copy cannot be made.
    bool Open(const Image &working, const Image &backup);
    // The slider's value times 0.01 in single precision.
    float Factor() const { return factor_; }

private:
    void RemakePreview() override;
    void ReadSlider() override;

    Image workingCopy_, backupCopy_;
    float factor_ = 0.0f;
};
