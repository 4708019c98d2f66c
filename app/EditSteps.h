// SPDX-License-Identifier: GPL-3.0-or-later
// EditSteps.h - the kinds of change the main window records in its undo
// history: the quick effects, the turns, the panel's Undo (a reload of the
// photo as saved), Fade Effects and a plug-in with its setting.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "EditStep.h"
#include "QuickEffects.h"

using Turn = bool (*)(Image &);

// A quick effect on the whole working picture ("Enhance", "Age", ...).
std::unique_ptr<EditStep> MakeQuickEffectStep(const std::string &name, QuickEffect effect);
// A quarter turn of both pictures; `turnBack` undoes `turn` when the
// second picture cannot be turned.
std::unique_ptr<EditStep> MakeTurnStep(const std::string &name, Turn turn, Turn turnBack);
// The working picture read again from its file, and the kept original
// made a copy of it (the photo as saved, in the file's orientation).
std::unique_ptr<EditStep> MakeReloadStep(const std::string &path);
// The working picture faded toward the kept original by `factor`.
std::unique_ptr<EditStep> MakeFadeStep(float factor);

// A plug-in as it was applied: its file, its caption and its setting
// (none for a plug-in without Properties).
struct PluginUse {
    std::string path, caption;
    std::optional<int32_t> setting;
};
std::unique_ptr<EditStep> MakePluginStep(const PluginUse &use);
// Runs the plug-in on the whole working picture with the setting, without
// a window; false (reported) when the file is no usable plug-in.
bool RunPluginUse(const PluginUse &use, Image &working);
