// SPDX-License-Identifier: GPL-3.0-or-later
#include "FadeEffectsPrompt.h"

#include <QCoreApplication>
#include <memory>

#include "Fade.h"
#include "FadeWindowModel.h"

namespace {

// Asks the canvas for the fade at the model's factor, whenever it differs
// from the one asked for last. The canvas works from its own copy of the
// backup, so that nothing it does can touch the document's.
void FollowFactor(LiveCanvas &canvas, FadeWindowModel &model, const Image &working, const Image &backup) {
    // A backup of another size cannot be faded toward (the command reports it).
    if (backup.Width() != working.Width() || backup.Height() != working.Height()) return;
    auto backupCopy = std::make_shared<Image>();
    if (!backupCopy->CopyFrom(backup)) return;
    auto asked = std::make_shared<float>(-1.0f);
    model.settingChanged = [&canvas, &model, backupCopy, asked] {
        const float factor = model.Factor();
        if (factor == *asked) return;
        *asked = factor;
        // As the command does: at 1.0 the picture stays as it is.
        canvas.Show([backupCopy, factor](Image &picture, const int32_t *) {
            if (factor < 1.0f) FadeImage(picture, *backupCopy, factor);
            return true;
        });
    };
    model.settingChanged();
}

}  // namespace

bool FadeEffectsPrompt::AskFadeFactor(const Image &working, const Image &backup, float &factor) {
    FadeWindowModel model(parts_);
    if (!model.Open(working, backup)) return false;
    FadeEffectsWindow window(model, QCoreApplication::translate("FadeEffectsWindow", "Fade Effects"), owner_);
    window.SetWords({{}, {}, QCoreApplication::translate("FadeEffectsWindow", "Original"),
                     QCoreApplication::translate("FadeEffectsWindow", "Effects")});
    if (canvas_) FollowFactor(*canvas_, model, working, backup);
    const bool confirmed = window.RunModal();
    if (canvas_) canvas_->End(confirmed);
    if (!confirmed) return false;
    factor = model.Factor();
    return true;
}
