// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramOptions.h - the options of the Velmora program's own command line:
// --help and --version print and end the program, "--" ends the options,
// any other argument starting with "-" is an error, and everything else is
// the photo, read as before with CommandLinePath.
#pragma once

#include <string>

enum class ProgramAction { Run, PrintHelp, PrintVersion, UsageError };

struct ProgramOptions {
    ProgramAction action = ProgramAction::Run;
    std::string commandLine;  // the text the photo's path is read from
    std::string error;        // for UsageError: what was wrong, in plain words
};

// Reads the arguments after the program name. Qt's own options (-platform,
// -style ...) must have been taken out already, as QApplication does.
ProgramOptions ReadProgramOptions(int argumentCount, const char *const *arguments);

// The text --help prints; help2man makes the manual page from it.
std::string ProgramHelpText();

// The text --version prints.
std::string ProgramVersionText();
