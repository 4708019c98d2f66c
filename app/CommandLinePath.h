// SPDX-License-Identifier: GPL-3.0-or-later
// CommandLinePath.h - the photo named on the program's command line.
#pragma once

#include <optional>
#include <string>

// The arguments after the program name joined by single spaces: the text
// the path is read from.
std::string CommandLineText(int argumentCount, const char *const *arguments);

// The path in a command-line text, quoted or bare. Double quotes are left
// out and the second one ends the path, so anything after a closing quote
// is ignored. A text of three characters or fewer names no path.
std::optional<std::string> CommandLinePath(const std::string &commandLine);
