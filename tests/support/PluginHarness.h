// SPDX-License-Identifier: GPL-3.0-or-later
// PluginHarness.h - runs plug-ins through the real loader, as the program
// does: load, look up the exports, one Filter call, unload.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

// The path of a program plug-in, found in any category folder of the
// program folder ("" when it is not there).
std::string FindProgramPlugin(const std::string &name);

struct PluginCall {
    uint32_t x0, y0, x1, y1;
    const int32_t *params = nullptr;
    int32_t count = 0;
};

// Loads the plug-in fresh, calls Filter once on the buffer and unloads it.
// Fails the current test when the plug-in does not load or lacks Filter.
void ApplyPluginFile(const std::string &path, PixelBuffer &buffer, const PluginCall &call);

// The same on the whole buffer, with an optional setting.
void ApplyPluginWhole(const std::string &path, PixelBuffer &buffer, const int32_t *setting = nullptr);

// The parameter names a plug-in's Properties gives ({} without Properties).
std::vector<std::string> ParameterNamesOf(const std::string &path);

// Exported, defined symbols of a shared library (through nm -D).
std::vector<std::string> ExportedSymbols(const std::string &path);

// Expects two buffers to be byte-identical; on a mismatch lists the first
// differing pixels, so a failure says where and how.
void ExpectSameBytes(const PixelBuffer &expected, const PixelBuffer &actual, const std::string &what);
