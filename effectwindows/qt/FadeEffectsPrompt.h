// FadeEffectsPrompt.h - asks for the fade factor in the Fade Effects window.
#pragma once

#include <QWidget>

#include "FadeCommand.h"
#include "FadeEffectsWindow.h"

class FadeEffectsPrompt : public FadePrompt {
public:
    explicit FadeEffectsPrompt(QWidget *owner, SliderWindowParts &parts = SliderWindowPartsOfProgram())
        : owner_(owner), parts_(parts) {}
    bool AskFadeFactor(const Image &working, const Image &backup, float &factor) override;

private:
    QWidget *owner_;
    SliderWindowParts &parts_;
};
