// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLinePath.h"

// Joins the arguments into one text and reads the path back out of it.
std::string CommandLineText(int argumentCount, const char *const *arguments) {
    std::string text;
    for (int i = 1; i < argumentCount; ++i) {
        if (i > 1) text += ' ';
        text += arguments[i];
    }
    return text;
}

std::optional<std::string> CommandLinePath(const std::string &commandLine) {
    if (commandLine.size() <= 3) return std::nullopt;
    std::string path;
    // Counts quotes wherever they stand: "/a b.jpg" x gives /a b.jpg, while a text without quotes
    // is taken whole.
    int quotes = 0;
    for (char character : commandLine) {
        if (character != '"') {
            path += character;
        } else if (++quotes == 2) {
            break;
        }
    }
    return path;
}
