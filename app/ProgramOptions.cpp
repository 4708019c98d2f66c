// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOptions.h"

#include <string_view>
#include <vector>

#include "CommandLinePath.h"

#ifndef VELMORA_VERSION
// Turns the command line into one action for the program and supplies the help and version texts.
// ReadProgramOptions goes through the arguments once, keeping photo words apart from options, and
// returns the action with the photo's path or an error text; it prints nothing itself. This
// fallback stands in when the build defines no version.
#define VELMORA_VERSION "unknown"
#endif

namespace {

// A lone "-" and an empty argument count as photo words. The size test comes first, so an empty
// view is never indexed.
bool IsOption(std::string_view argument) { return argument.size() > 1 && argument[0] == '-'; }

}  // namespace

ProgramOptions ReadProgramOptions(int argumentCount, const char *const *arguments) {
    // The photo's words keep the program name in front, as CommandLineText
    // expects.
    std::vector<const char *> photoWords{argumentCount > 0 ? arguments[0] : ""};
    std::string firstUnknown;
    bool optionsEnded = false;
    for (int i = 1; i < argumentCount; ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !IsOption(argument)) {
            photoWords.push_back(arguments[i]);
        } else if (argument == "--") {
            // Only the first "--" is dropped; a later one is kept as a photo word.
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Returning at once lets the first of help and version win, whatever follows it.
            return {ProgramAction::PrintHelp, "", ""};
        } else if (argument == "--version") {
            return {ProgramAction::PrintVersion, "", ""};
        } else if (firstUnknown.empty()) {
            // Not an error yet: a --help further on still wins.
            firstUnknown = argument;
        }
    }
    // Only the first unknown option is named: "-x a.jpg -y" reports "-x" and opens no photo.
    if (!firstUnknown.empty())
        return {ProgramAction::UsageError, "",
                "unknown option " + firstUnknown +
                    " (try --help; a photo whose name starts with \"-\" opens after \"--\")"};
    // The list holds at least the program name's place, even with an argument count of 0.
    return {ProgramAction::Run, CommandLineText(static_cast<int>(photoWords.size()), photoWords.data()), ""};
}

std::string ProgramHelpText() {
    return "Usage: velmora [OPTION]... [PHOTO]\n"
           "Open PHOTO (if given) in Velmora, the photo-effects program: quick effects on\n"
           "the left-hand buttons, the effect plug-ins of the Filters menu, turning, zoom,\n"
           "fading the effects back, undo, saving and printing.\n"
           "\n"
           "Options:\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n"
           "  --             end of options: a photo named after it may start with \"-\"\n"
           "\n"
           "Qt's own options (such as -platform or -style) are accepted as well.\n"
           "The effects also run without a window: see velmora-cli(1).\n";
}

std::string ProgramVersionText() {
    // The version is joined to its neighbours as adjacent literals, so the macro must be a quoted
    // string.
    return "velmora " VELMORA_VERSION
           "\n"
           "Copyright (C) 2026 the Velmora developers.\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}
