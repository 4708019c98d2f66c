// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeEffectsPrompt.h"

#include <QCoreApplication>

#include "FadeWindowModel.h"

// factor is written only after Open and RunModal both succeed, so a false return leaves the
// caller's value as it was.
bool FadeEffectsPrompt::AskFadeFactor(const Image &working, const Image &backup, float &factor) {
    FadeWindowModel model(parts_);
    if (!model.Open(working, backup)) return false;
    // The model is declared before the window, so it is destroyed after it.
    FadeEffectsWindow window(model, QCoreApplication::translate("FadeEffectsWindow", "Fade Effects"), owner_);
    if (!window.RunModal()) return false;
    factor = model.Factor();
    return true;
}
