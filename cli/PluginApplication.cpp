/*
 * Loads a plug-in file, checks that it offers a Filter and, when applying, runs that Filter over a
 * rectangle of the picture. Checking and applying share one load step, so both fail with the same
 * messages for the same file. Each call has its own library object, and no state is kept here
 * between calls.
 */
#include "PluginApplication.h"

#include "PluginLibrary.h"
#include "PluginRun.h"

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
    // Stays empty for None, and for Default when the plug-in names no parameter; a Given value is
    // passed on even then.
    std::optional<int32_t> value;
    if (setting.kind == PluginSetting::Kind::Given ||
        (setting.kind == PluginSetting::Kind::Default && CountParameterNames(library.Properties()) > 0))
        value = setting.value;
    if (!RunPlugin(picture, library.Filter(), {area.x0, area.y0, area.x1, area.y1}, value)) {
        error = "cannot apply " + path;
        return false;
    }
    // Comes after RunPlugin because the Filter pointer belongs to the loaded library.
    library.Unload();
    return true;
}
