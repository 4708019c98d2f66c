// SPDX-License-Identifier: GPL-3.0-or-later
// StartUp.h - the program's entry: everything put together in order, the
// photo from the command line opened, then the main loop.
#pragma once

#include <optional>
#include <string>

// The photo a command-line text names, made absolute against the current
// folder: the program moves into its own folder before it opens the photo.
std::optional<std::string> CommandLinePhoto(const std::string &commandLine);

// Runs Velmora with the program's arguments; returns the exit status.
int RunVelmora(int argumentCount, char **arguments);
