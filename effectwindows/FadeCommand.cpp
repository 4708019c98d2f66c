// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeCommand.h"

#include "Fade.h"

void RunFadeCommand(Image &working, const Image &backup, FadePrompt &prompt) {
    if (!working.IsValid()) return;
    float factor = 1.0f;
    // Cancelling short-circuits the test, so the factor is looked at only after the user has
    // confirmed.
    if (prompt.AskFadeFactor(working, backup, factor) && factor < 1.0f) FadeImage(working, backup, factor);
}
