// SPDX-License-Identifier: GPL-3.0-or-later
// FilterApplication.h - applying one plug-in to the working picture.
//
// The plug-in is loaded for this one application and unloaded afterwards.
// A plug-in with a setting first asks the user through a SettingPrompt;
// while Filter runs on the whole working picture the main window shows
// its filtering sign. Cancelling, a plug-in that names no parameter, or a
// file that is no usable plug-in leave the picture exactly as it was.
#pragma once

#include <cstdint>
#include <string>

#include "Image.h"
#include "PluginRun.h"

// The Properties window, as the application sees it.
class SettingPrompt {
public:
    virtual ~SettingPrompt() = default;
    // Lets the user choose the setting for the plug-in's Filter with a
    // preview taken from `working` (which stays untouched). True with the
    // setting when the user confirmed; false when cancelled or the window
    // failed.
    virtual bool AskSetting(const Image &working, FilterCalls plugin, const std::string &title,
                            const std::string &label, int32_t &setting) = 0;
};

// The main window's "filtering" sign; each change is painted at once.
class FilteringSign {
public:
    virtual ~FilteringSign() = default;
    virtual void ShowFiltering(bool shown) = 0;
};

// Longest label and title texts the windows take.
constexpr size_t kMaxWindowTextLength = 259;

// The label of a setting: its name followed by ": ".
std::string SettingLabel(const char *parameterName);

// Applies the plug-in at `path` to the working picture (3 bytes per pixel)
// in place; `caption` titles the Properties window. Failures are reported
// ("Filter failed to open!", "Filter function not found!").
void ApplyFilter(Image &working, const std::string &path, const std::string &caption, SettingPrompt &prompt,
                 FilteringSign &sign);
