// SPDX-License-Identifier: GPL-3.0-or-later
// PluginRun.h - one plug-in applied to a picture, as the program's replay
// and Repeat, the command-line tool and the bench do it: the file loaded,
// its Filter called once over a rectangle with a setting, and the file
// unloaded again, so that every run starts from the plug-in's freshly
// loaded state.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"
#include "VelmoraFilter.h"

// What a plug-in's Filter is given.
struct PluginSetting {
    enum class Kind { Default, Given, None } kind;
    int32_t value;
    // What the program passes when the user confirms the setting unchanged:
    // 100 to a plug-in that names a setting, nothing to one that names none.
    static PluginSetting Default() { return {Kind::Default, 100}; }
    static PluginSetting Given(int32_t value) { return {Kind::Given, value}; }
    // A null setting array and a count of 0, whatever the plug-in declares.
    static PluginSetting None() { return {Kind::None, 0}; }
};

// The rectangle x0 <= x < x1, y0 <= y < y1 of a picture, rows counted from
// the top. The plug-ins trust it: it must lie inside the picture.
struct PictureArea {
    uint32_t x0, y0, x1, y1;
};

inline PictureArea WholeAreaOf(const Image &picture) { return {0, 0, picture.Width(), picture.Height()}; }

// Calls a loaded plug-in's Filter once over `area` of `picture` (3 bytes
// per pixel) with the setting; `properties` decides what Default means.
void CallFilter(FilterProc filter, PropertiesProc properties, Image &picture, PictureArea area, PluginSetting setting);

// A loaded plug-in's Filter and, when it exports one, its FilterStopFlag.
struct FilterCalls {
    FilterProc filter;
    StopFlagProc stopFlag;
};

// CallFilter with a given setting, for a result that may stop being wanted
// while it is worked out: a plug-in that takes a stop flag watches `stop`
// during the call, and once another thread makes *stop non-zero it may end
// early. False when the call may have ended early, the area then of no use.
bool CallFilterUnlessStopped(FilterCalls calls, Image &picture, PictureArea area, int32_t setting,
                             const int32_t *stop);

// Checks that the file loads and exports Filter; false with the program's
// message and the loader's reason in `error` when not. Nothing is reported.
bool CheckPlugin(const std::string &path, std::string &error);

// Loads the plug-in at `path`, calls its Filter over `area` of `picture`
// (3 bytes per pixel) and unloads it. A file that does not load or has no
// Filter is reported ("Filter failed to open!", "Filter function not
// found!") and leaves the picture as it was; false then.
bool RunPlugin(Image &picture, const std::string &path, PictureArea area, PluginSetting setting);
