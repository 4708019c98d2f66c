// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramFolder.h - the folder of the running program, which holds its
// artwork and plug-ins and becomes the working directory at start-up.
#pragma once

#include <string>

// The folder of the program file (from /proc/self/exe) with a trailing '/'.
// Reports "GetModuleFileName() failed!" and returns "" when the program
// file cannot be found.
std::string ProgramFolder();

// Makes ProgramFolder() the working directory; reports
// "SetCurrentDirectory() failed!" when that fails.
bool EnterProgramFolder();
