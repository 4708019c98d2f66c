// ProgramPlugins.h - every plug-in the program ships, in one table: where
// it lives and the name of its one setting. Tests that walk all plug-ins
// take them from here, so a new plug-in joins them by one line.
#pragma once

#include <string>
#include <vector>

struct ProgramPlugin {
    const char *name;
    const char *category;
    // What Properties(0) answers; null for a plug-in without a setting.
    const char *parameter;
};

const std::vector<ProgramPlugin> &ProgramPlugins();

// Filters/<Category>/<Name>.DLL in the built program folder.
std::string ProgramPluginPath(const ProgramPlugin &plugin);
