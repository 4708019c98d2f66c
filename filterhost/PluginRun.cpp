// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginRun.h"

#include "MessageReport.h"
#include "PluginLibrary.h"

// Default counts as a passed value only if the plug-in names a parameter; otherwise Filter gets
// null and 0, as with None.
void CallFilter(FilterProc filter, PropertiesProc properties, Image &picture, PictureArea area, PluginSetting setting) {
    const bool passed = setting.kind == PluginSetting::Kind::Given ||
                        (setting.kind == PluginSetting::Kind::Default && CountParameterNames(properties) > 0);
    // Filter receives the address of this local copy, so the pointer is good only until the call
    // returns.
    const int32_t value = setting.value;
    filter(picture.Pixels(), area.x0, area.y0, area.x1, area.y1, static_cast<int32_t>(picture.Width()),
           static_cast<int32_t>(picture.Height()), picture.Stride(), passed ? &value : nullptr, passed ? 1 : 0);
}

bool CallFilterUnlessStopped(FilterCalls calls, Image &picture, PictureArea area, int32_t setting,
                             const int32_t *stop) {
    // The flag goes in before Filter, on the same thread, because it applies only to calls made on
    // the thread that handed it over.
    if (calls.stopFlag) calls.stopFlag(stop);
    CallFilter(calls.filter, nullptr, picture, area, PluginSetting::Given(setting));
    // Without a stop flag Filter cannot have ended early, so the result counts even if *stop is
    // already set.
    if (!calls.stopFlag) return true;
    calls.stopFlag(nullptr);
    // A stop that arrives just after Filter finished also gives false: a complete area may be
    // discarded, but a partial one is not reported as good.
    return __atomic_load_n(stop, __ATOMIC_RELAXED) == 0;
}

bool CheckPlugin(const std::string &path, std::string &error) {
    PluginLibrary library;
    if (!library.Load(path)) {
        error = "Filter failed to open! (" + library.LastError() + ")";
        return false;
    }
    if (!library.Filter()) {
        error = "Filter function not found!";
        return false;
    }
    return true;
}

bool RunPlugin(Image &picture, const std::string &path, PictureArea area, PluginSetting setting) {
    PluginLibrary library;
    if (!library.Load(path)) {
        ReportError("Filter failed to open!");
        return false;
    }
    const FilterProc filter = library.Filter();
    if (!filter) {
        ReportError("Filter function not found!");
        return false;
    }
    CallFilter(filter, library.Properties(), picture, area, setting);
    return true;
}
