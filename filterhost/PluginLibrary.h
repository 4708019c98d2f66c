// SPDX-License-Identifier: GPL-3.0-or-later
// PluginLibrary.h - one plug-in file loaded for the time of one use.
//
// The library is opened with RTLD_NOW | RTLD_LOCAL so that each plug-in
// keeps its own copy of the effect routines and their static data, and is
// closed again when the object goes, so the next load starts fresh.
#pragma once

#include <string>

#include "VelmoraFilter.h"

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { Unload(); }
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    // Opens the file; false (with the loader's reason in LastError) when it
    // is not a loadable shared library.
    bool Load(const std::string &path);
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }

    // The exports, or null when the plug-in lacks them.
    FilterProc Filter() const;
    PropertiesProc Properties() const;
    StopFlagProc StopFlag() const;

    const std::string &LastError() const { return lastError_; }

private:
    void *Lookup(const char *name) const;

    void *handle_ = nullptr;
    std::string lastError_;
};

// The number of parameter names a plug-in's Properties gives: it is asked
// for index 0, 1, ... and the first null answer ends the count, which is at
// most kMaxParameterNames.
constexpr int kMaxParameterNames = 64;
int CountParameterNames(PropertiesProc properties);
