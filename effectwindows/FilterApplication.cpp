// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilterApplication.h"

#include "MessageReport.h"
#include "PluginLibrary.h"
#include "PluginRun.h"

namespace {

// Asks for the setting of a plug-in that exports Properties; false when
// there is nothing to apply (no names, cancelled, or the window failed).
bool ChooseSetting(const Image &working, FilterCalls plugin, PropertiesProc properties, const std::string &caption,
                   SettingPrompt &prompt, int32_t &setting) {
    // This also guards the properties(0) call below, which needs at least one name.
    if (CountParameterNames(properties) < 1) return false;
    const std::string title = caption.substr(0, kMaxWindowTextLength);
    return prompt.AskSetting(working, plugin, title, SettingLabel(properties(0)), setting);
}

}  // namespace

std::string SettingLabel(const char *parameterName) {
    // The cut comes after the suffix is added, so a very long name loses part of it: 258
    // characters plus ": " make 260, and the final space is dropped.
    return (std::string(parameterName) + ": ").substr(0, kMaxWindowTextLength);
}

void ApplyFilter(Image &working, const std::string &path, const std::string &caption, SettingPrompt &prompt,
                 FilteringSign &sign) {
    // Plug-ins work on 3-byte pictures only.
    if (!working.IsValid() || working.BytesPerPixel() != 3) return;
    PluginLibrary library;
    if (!library.Load(path)) {
        ReportError("Filter failed to open!");
        return;
    }
    // The pointers taken from the library refer to code inside the plug-in, so they may be used
    // only until Unload.
    const FilterProc filter = library.Filter();
    if (!filter) {
        library.Unload();
        ReportError("Filter function not found!");
        return;
    }
    const PropertiesProc properties = library.Properties();
    if (properties) {
        int32_t setting = 0;
        // The setting is asked for before the sign goes up, so the sign is not shown while the
        // user is still choosing. After a cancel it is raised and lowered again without a Filter
        // call on the working picture.
        const bool chosen = ChooseSetting(working, {filter, library.StopFlag()}, properties, caption, prompt, setting);
        sign.ShowFiltering(true);
        if (chosen) CallFilter(filter, properties, working, WholeAreaOf(working), PluginSetting::Given(setting));
    } else {
        sign.ShowFiltering(true);
        CallFilter(filter, nullptr, working, WholeAreaOf(working), PluginSetting::None());
    }
    // Unloading waits until CallFilter has returned, because the plug-in's code must stay loaded
    // while it runs.
    library.Unload();
    sign.ShowFiltering(false);
}
