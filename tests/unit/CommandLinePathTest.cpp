// SPDX-License-Identifier: GPL-3.0-or-later
// The photo path read from the program's command-line text.
#include <gtest/gtest.h>

#include "CommandLinePath.h"

namespace {

// Checks how a photo path is read from the text of a command line, and how that text is put
// together from separate arguments. The last test joins the two steps, as an unquoted path with a
// space arrives in pieces and must come out whole.
TEST(CommandLinePathTest, ReadsQuotedOrBarePaths) {
    // 8 + 600 + 4 = 612 characters, and they must all come back.
    const std::string longPath = "/photos/" + std::string(600, 'p') + ".jpg";
    const struct {
        std::string text;
        // No value means that no path was given, which differs from an empty path: four quote
        // marks are long enough to be read, but hold nothing.
        std::optional<std::string> path;
    } cases[] = {
        {"", std::nullopt},
        {"a.j", std::nullopt},  // three characters name nothing
        {"\"a\"", std::nullopt},
        {"a.jpg", "a.jpg"},
        {"/home/me/my photo.jpg", "/home/me/my photo.jpg"},
        {"\"/home/me/my photo.jpg\"", "/home/me/my photo.jpg"},
        {"\"/home/me/my photo.jpg\" --more text", "/home/me/my photo.jpg"},
        {"my\"photo\".jpg", "myphoto"},
        {"\"unclosed.jpg", "unclosed.jpg"},
        {"\"\"\"\"", ""},
        {longPath, longPath},  // never cut: a cut path would name another file
    };
    for (const auto &each : cases) EXPECT_EQ(CommandLinePath(each.text), each.path) << each.text;
}

TEST(CommandLinePathTest, JoinsTheArgumentsAfterTheProgramWithSingleSpaces) {
    const char *const arguments[] = {"/opt/velmora/Velmora", "/home/me/my", "photo.jpg"};
    EXPECT_EQ(CommandLineText(3, arguments), "/home/me/my photo.jpg");
    // With the program's name alone, nothing is left to join.
    EXPECT_EQ(CommandLineText(1, arguments), "");
    EXPECT_EQ(CommandLinePath(CommandLineText(3, arguments)), "/home/me/my photo.jpg");
}

}  // namespace
