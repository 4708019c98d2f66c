// SPDX-License-Identifier: GPL-3.0-or-later
#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "PluginLibrary.h"

// Finds plug-ins below the Filters folder, runs them through PluginLibrary and checks the outcome.
// Each run loads the library anew and lets a single Filter call change the PixelBuffer in place,
// after which ExpectSameBytes can compare it with the expected one. ExportedSymbols asks nm about
// the file instead of loading it.
std::string FindProgramPlugin(const std::string &name) {
    const std::filesystem::path filters = ProgramFolderPath("Filters");
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty walk rather than
    // an exception.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(filters, error))
        if (entry.path().filename() == name + ".DLL") return entry.path().string();
    return "";
}

void ApplyPluginFile(const std::string &path, PixelBuffer &buffer, const PluginCall &call) {
    PluginLibrary library;
    // A failed ASSERT leaves only this helper; the caller goes on with an untouched buffer.
    ASSERT_TRUE(library.Load(path)) << path << ": " << library.LastError();
    FilterProc filter = library.Filter();
    ASSERT_NE(filter, nullptr) << path << " has no Filter";
    filter(buffer.data(), call.x0, call.y0, call.x1, call.y1, buffer.width, buffer.height, buffer.stride, call.params,
           call.count);
}

void ApplyPluginWhole(const std::string &path, PixelBuffer &buffer, const int32_t *setting) {
    PluginCall call{
        0, 0, static_cast<uint32_t>(buffer.width), static_cast<uint32_t>(buffer.height), setting, setting ? 1 : 0};
    ApplyPluginFile(path, buffer, call);
}

std::vector<std::string> ParameterNamesOf(const std::string &path) {
    PluginLibrary library;
    std::vector<std::string> names;
    if (!library.Load(path)) return names;
    PropertiesProc properties = library.Properties();
    // Tested before counting, so a plug-in without Properties gives an empty list.
    for (int i = 0; properties && i < CountParameterNames(properties); ++i) names.push_back(properties(i));
    return names;
}

std::vector<std::string> ExportedSymbols(const std::string &path) {
    std::vector<std::string> symbols;
    std::string command = "nm -D --defined-only '" + path + "'";
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) return symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // nm prints address, type and name; a line with fewer fields is skipped.
        if (fields >> address >> type >> name) symbols.push_back(name);
    }
    pclose(pipe);
    return symbols;
}

void ExpectSameBytes(const PixelBuffer &expected, const PixelBuffer &actual, const std::string &what) {
    ASSERT_EQ(expected.bytes.size(), actual.bytes.size()) << what;
    if (expected.bytes == actual.bytes) return;
    std::ostringstream report;
    int shown = 0;
    for (size_t i = 0; i < expected.bytes.size() && shown < 8; ++i)
        if (expected.bytes[i] != actual.bytes[i]) {
            // With a stride of 12, byte 17 is memory row 1, column 5, hence x 1, channel 2.
            const size_t row = i / expected.stride, column = i % expected.stride;
            report << "\n  byte " << i << " (memory row " << row << ", x " << column / 3 << ", channel " << column % 3
                   << "): expected " << int(expected.bytes[i]) << ", got " << int(actual.bytes[i]);
            ++shown;
        }
    ADD_FAILURE() << what << " differs:" << report.str();
}
