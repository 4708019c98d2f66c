// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginLibrary.h"

#include <dlfcn.h>

#include "ElfCheck.h"

bool PluginLibrary::Load(const std::string &path) {
    Unload();
    // dlopen searches the library path for a bare name; a plug-in is always
    // the file named, so a bare name is taken from the current folder.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    std::string reason;
    if (!IsCompleteSharedObject(file, reason)) {
        lastError_ = file + ": " + reason;
        return false;
    }
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char *reason = dlerror();
        lastError_ = reason ? reason : "unknown error";
        return false;
    }
    lastError_.clear();
    return true;
}

void PluginLibrary::Unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void *PluginLibrary::Lookup(const char *name) const {
    if (!handle_) return nullptr;
    dlerror();
    return dlsym(handle_, name);
}

FilterProc PluginLibrary::Filter() const { return reinterpret_cast<FilterProc>(Lookup("Filter")); }

PropertiesProc PluginLibrary::Properties() const { return reinterpret_cast<PropertiesProc>(Lookup("Properties")); }

StopFlagProc PluginLibrary::StopFlag() const { return reinterpret_cast<StopFlagProc>(Lookup("FilterStopFlag")); }

int CountParameterNames(PropertiesProc properties) {
    if (!properties) return 0;
    int count = 0;
    while (count < kMaxParameterNames && properties(count) != nullptr) ++count;
    return count;
}
