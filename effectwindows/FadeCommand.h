// SPDX-License-Identifier: GPL-3.0-or-later
// FadeCommand.h - the Fade Effects command: mixes the working picture
// back toward the backup picture by a factor the user chooses.
#pragma once

#include "Image.h"

// The Fade Effects window, as the command sees it.
class FadePrompt {
public:
    virtual ~FadePrompt() = default;
    // Lets the user choose the factor with a preview; true with the factor
    // (0.0 to 1.0) when confirmed. Neither picture is changed.
    virtual bool AskFadeFactor(const Image &working, const Image &backup, float &factor) = 0;
};

// Fades the working picture when the user confirms a factor below 1.0
// (at 1.0 the picture would stay as it is). A picture of another size
// than the backup is reported ("FadeImage() failed!") and left unchanged.
void RunFadeCommand(Image &working, const Image &backup, FadePrompt &prompt);
