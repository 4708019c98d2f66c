// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the Velmora program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramOptions.h"

namespace {

ProgramOptions Read(std::vector<const char *> arguments) {
    // The program's name takes the first place, as in argv, and is counted. Unlike argv the list
    // has no null at its end, so the reader must go by the count.
    arguments.insert(arguments.begin(), "velmora");
    return ReadProgramOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ProgramOptionsTest, ReadsActionsAndThePhotoText) {
    // Several words are joined with one space into a single photo text. A lone "--" ends the
    // options and is itself left out of the text, so what follows may start with a dash.
    const struct {
        std::vector<const char *> arguments;
        ProgramAction action;
        std::string commandLine;
    } cases[] = {
        {{}, ProgramAction::Run, ""},
        {{"photo.jpg"}, ProgramAction::Run, "photo.jpg"},
        {{"/home/me/my", "photo.jpg"}, ProgramAction::Run, "/home/me/my photo.jpg"},
        {{"--help"}, ProgramAction::PrintHelp, ""},
        {{"-h"}, ProgramAction::PrintHelp, ""},
        {{"--version"}, ProgramAction::PrintVersion, ""},
        {{"photo.jpg", "--version"}, ProgramAction::PrintVersion, ""},
        // --help wins over an unknown option before it.
        {{"--bogus", "--help"}, ProgramAction::PrintHelp, ""},
        {{"--", "--help"}, ProgramAction::Run, "--help"},
        {{"--", "-dash.jpg"}, ProgramAction::Run, "-dash.jpg"},
        // A lone "-" is a name, not an option.
        {{"-"}, ProgramAction::Run, "-"},
    };
    for (const auto &each : cases) {
        const ProgramOptions options = Read(each.arguments);
        // An empty list has no first argument to name in a failure.
        const std::string shown = each.arguments.empty() ? "(none)" : each.arguments[0];
        EXPECT_EQ(options.action, each.action) << shown;
        EXPECT_EQ(options.commandLine, each.commandLine) << shown;
    }
}

TEST(ProgramOptionsTest, AnUnknownOptionIsAnErrorNotAPhoto) {
    for (const char *option : {"--help-me", "-x", "--open=photo.jpg"}) {
        // The photo comes first, so the empty command line below shows that text already read is
        // dropped on an error. "--help-me" must not pass for "--help" either.
        const ProgramOptions options = Read({"photo.jpg", option});
        EXPECT_EQ(options.action, ProgramAction::UsageError) << option;
        EXPECT_NE(options.error.find(option), std::string::npos) << options.error;
        EXPECT_EQ(options.commandLine, "");
    }
}

TEST(ProgramOptionsTest, HelpNamesEveryOptionAndVersionTheLicence) {
    for (const char *option : {"--help", "--version", "--"})
        EXPECT_NE(ProgramHelpText().find(option), std::string::npos) << option;
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the text.
    EXPECT_EQ(ProgramVersionText().rfind("velmora ", 0), 0u);
    EXPECT_NE(ProgramVersionText().find("GPLv3+"), std::string::npos);
}

}  // namespace
