// SPDX-License-Identifier: GPL-3.0-or-later
// RecordedPlugIn.h - applying a plug-in from the Filters menu through the
// undo history: the Properties window asks for the setting, the plug-in
// runs with the filtering sign shown, and the change is recorded with the
// setting so that Undo, Redo and Repeat can run it again.
#pragma once

#include <optional>
#include <string>

#include "EditSteps.h"
#include "FilterApplication.h"
#include "MainWindowState.h"

// Applies the plug-in at `path` to the working picture and records it;
// the use (with the setting chosen) when the picture changed, nothing
// when it was cancelled or failed (reported).
std::optional<PluginUse> ApplyRecordedPlugIn(MainWindowState &state, const std::string &path,
                                             const std::string &caption, SettingPrompt &prompt, FilteringSign &sign);
// Runs a plug-in use again, without a window, and records it.
bool RepeatRecordedPlugIn(MainWindowState &state, const PluginUse &use, FilteringSign &sign);
