// SPDX-License-Identifier: GPL-3.0-or-later
// PictureSteps.h - the quick effects and the fade as velmora-cli's quick
// and fade commands apply them, shared with batch.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"
#include "QuickEffects.h"

// The quick effect named enhance, age, brighten or darken; null for any other name.
QuickEffect FindQuickEffect(const std::string &name);

// Runs the quick effect over the whole picture.
void ApplyQuickEffect(Image &picture, QuickEffect effect);

// Fades the working picture towards the backup by the factor; false, with
// nothing changed, when their sizes differ.
bool FadeTowards(Image &working, const Image &backup, float factor);
