// SPDX-License-Identifier: GPL-3.0-or-later
// FadeEffectsPrompt.h - asks for the fade factor in the Fade Effects window.
#pragma once

#include <QWidget>

#include "FadeCommand.h"
#include "FadeEffectsWindow.h"
#include "LiveCanvas.h"

class FadeEffectsPrompt : public FadePrompt {
public:
    explicit FadeEffectsPrompt(QWidget *owner, SliderWindowParts &parts = SliderWindowPartsOfProgram())
        : owner_(owner), parts_(parts) {}
    // While the window is open, `canvas` (may be null) shows the effect on
    // the whole photo with the current setting.
    void SetLiveCanvas(LiveCanvas *canvas) { canvas_ = canvas; }
    bool AskFadeFactor(const Image &working, const Image &backup, float &factor) override;

private:
    QWidget *owner_;
    SliderWindowParts &parts_;
    LiveCanvas *canvas_ = nullptr;
};
