// SPDX-License-Identifier: GPL-3.0-or-later
// Commands.h - the velmora-cli commands. Each adds itself, with its
// options, to the program's parser; when chosen it runs and leaves its exit
// status in `status`.
#pragma once

#include <CLI/CLI.hpp>

#include "CliSupport.h"
#include "PhotoOptions.h"

void AddApplyCommand(CLI::App &program, int &status);
void AddListCommand(CLI::App &program, int &status);
void AddQuickCommand(CLI::App &program, int &status);
void AddTurnCommand(CLI::App &program, int &status);
void AddFadeCommand(CLI::App &program, int &status);
void AddJgiCommand(CLI::App &program, int &status);
void AddBatchCommand(CLI::App &program, int &status);

// Finds the plug-in file that a PLUGIN argument names; "" (after saying
// why in `error`) when there is none.
std::string ResolvePluginArgument(const std::string &plugin, std::string &error);
