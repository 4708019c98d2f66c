// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSteps.h"

#include "Fade.h"
#include "QuickEffects.h"
#include "WholeRegion.h"

namespace {

struct NamedEffect {
    const char *name;
    QuickEffect run;
};

// The effect names are also spelled out in the usage and error texts of the quick command, so an
// entry added here needs those texts changed too.
constexpr NamedEffect kQuickEffects[] = {
    {"enhance", EnhanceRegion},
    {"age", AgeRegion},
    {"brighten", BrightenRegion},
    {"darken", DarkenRegion},
};

}  // namespace

// The match is exact and case-sensitive: "Enhance" finds nothing. Callers must test for null,
// since ApplyQuickEffect calls the pointer unchecked.
QuickEffect FindQuickEffect(const std::string &name) {
    for (const NamedEffect &effect : kQuickEffects)
        if (name == effect.name) return effect.run;
    return nullptr;
}

void ApplyQuickEffect(Image &picture, QuickEffect effect) { effect(WholeRegionOf(picture)); }

bool FadeTowards(Image &working, const Image &backup, float factor) {
    // FadeImage reports a size mismatch itself and changes nothing.
    FadeImage(working, backup, factor);
    // Success is worked out by comparing the sizes again, so this test must stay the opposite of
    // the mismatch FadeImage refuses.
    return working.Width() == backup.Width() && working.Height() == backup.Height();
}
