// SPDX-License-Identifier: GPL-3.0-or-later
// PluginApplication.h - one plug-in applied to a picture as velmora-cli
// apply does it: the file loaded, its Filter called once over a rectangle
// with the chosen setting, and the file unloaded again, so that every call
// starts from the plug-in's freshly loaded state.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"

struct PluginSetting {
    enum class Kind { Default, Given, None } kind;
    int32_t value;
    // What the program passes when the user confirms the setting unchanged
    // (nothing at all to a plug-in without a setting).
    static PluginSetting Default() { return {Kind::Default, 100}; }
    static PluginSetting Given(int32_t value) { return {Kind::Given, value}; }
    // A null setting array and a count of 0, whatever the plug-in declares.
    static PluginSetting None() { return {Kind::None, 0}; }
};

struct PluginArea {
    uint32_t x0, y0, x1, y1;
};

// Loads the plug-in file and checks that it has a Filter; false with the
// program's message in `error` when not.
bool CheckPluginFile(const std::string &path, std::string &error);

// Applies the plug-in file to the area (which must lie inside the
// picture); false with the program's message in `error` when the file
// does not load or has no Filter.
bool ApplyPluginFile(Image &picture, const std::string &path, PluginSetting setting, PluginArea area,
                     std::string &error);
