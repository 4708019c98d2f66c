#include "FadeEffectsPrompt.h"

#include "FadeWindowModel.h"

bool FadeEffectsPrompt::AskFadeFactor(const Image &working, const Image &backup, float &factor) {
    FadeWindowModel model(parts_);
    if (!model.Open(working, backup)) return false;
    FadeEffectsWindow window(model, "Fade Effects", owner_);
    if (!window.RunModal()) return false;
    factor = model.Factor();
    return true;
}
