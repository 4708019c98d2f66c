// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginApplication.h"

#include "PluginLibrary.h"

namespace {

bool LoadPlugin(PluginLibrary &library, const std::string &path, std::string &error) {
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

}  // namespace

bool CheckPluginFile(const std::string &path, std::string &error) {
    PluginLibrary library;
    return LoadPlugin(library, path, error);
}

bool ApplyPluginFile(Image &picture, const std::string &path, PluginSetting setting, PluginArea area,
                     std::string &error) {
    PluginLibrary library;
    if (!LoadPlugin(library, path, error)) return false;
    int32_t value = setting.value;
    const int32_t *params = nullptr;
    int32_t count = 0;
    if (setting.kind == PluginSetting::Kind::Given ||
        (setting.kind == PluginSetting::Kind::Default && CountParameterNames(library.Properties()) > 0)) {
        params = &value;
        count = 1;
    }
    library.Filter()(picture.Pixels(), area.x0, area.y0, area.x1, area.y1, static_cast<int32_t>(picture.Width()),
                     static_cast<int32_t>(picture.Height()), picture.Stride(), params, count);
    library.Unload();
    return true;
}
