// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli quick, turn and fade: the same pictures as the routines in
// this process, and the error rules of every command.
#include <gtest/gtest.h>

#include "Fade.h"
#include "PhotoLibrary.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "TestSupport.h"
#include "WholeRegion.h"

namespace {

// Checks the quick, turn and fade commands against the routines called directly in this process. A
// test runs the command, loads its output, applies the routine to a fresh copy of the same input
// and compares the two pixel by pixel. Failing commands go through one helper that asks for a
// non-zero status, a single line on stderr and no output file. The fixture supplies the input
// photo and the output path that both kinds of test share.
class CliPictureCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the tests load or change photos in this process.
        InitPhotoLibrary();
        photo = TestDataPath("chelsea.png");
        output = folder.File("output.png");
    }

    static Image LoadPicture(const std::string &path) {
        Image picture;
        EXPECT_TRUE(LoadPhoto(path, picture));
        return picture;
    }

    static void ExpectSamePixels(const Image &actual, const Image &expected, const std::string &what) {
        // The sizes are compared first, so that the loops below read no pixel outside the actual
        // picture. ASSERT leaves only this helper, at the first difference; the calling test goes
        // on.
        ASSERT_EQ(actual.Width(), expected.Width()) << what;
        ASSERT_EQ(actual.Height(), expected.Height()) << what;
        for (uint32_t y = 0; y < expected.Height(); ++y)
            for (uint32_t x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(actual.ReadPixel(x, y), expected.ReadPixel(x, y)) << what << " at " << x << "," << y;
    }

    // Runs a failing command: one line on stderr, a non-zero status, no output.
    void ExpectFailure(const std::vector<std::string> &arguments, const std::string &expectedText) {
        std::string errors;
        EXPECT_NE(RunCli(arguments, &errors), 0) << arguments[0];
        EXPECT_NE(errors.find(expectedText), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        // This holds only if the output did not exist before, so a test that calls this helper
        // must write its other files elsewhere.
        EXPECT_FALSE(FileExists(output)) << arguments[0];
    }

    TempFolder folder;
    std::string photo, output;
};

}  // namespace

TEST_F(CliPictureCommands, QuickGivesWhatTheRoutinesGive) {
    // Pairs the name given on the command line with the routine that must give the same picture.
    const std::pair<const char *, QuickEffect> effects[] = {
        {"enhance", EnhanceRegion}, {"age", AgeRegion}, {"brighten", BrightenRegion}, {"darken", DarkenRegion}};
    for (const auto &[name, effect] : effects) {
        ASSERT_EQ(RunCli({"quick", name, photo, output}), 0) << name;
        Image expected = LoadPicture(photo);
        // The routine works in place: the region refers to the pixels of expected, which then
        // holds the wanted result.
        effect(WholeRegionOf(expected));
        ExpectSamePixels(LoadPicture(output), expected, name);
    }
}

TEST_F(CliPictureCommands, TurnGivesWhatTheRoutinesGive) {
    const std::pair<const char *, bool (*)(Image &)> turns[] = {{"left", TurnLeft}, {"right", TurnRight}};
    for (const auto &[direction, turn] : turns) {
        ASSERT_EQ(RunCli({"turn", direction, photo, output}), 0) << direction;
        Image expected = LoadPicture(photo);
        // The turn replaces expected by the turned picture; if it failed, the comparison would
        // mean nothing, so the test stops.
        ASSERT_TRUE(turn(expected));
        const Image result = LoadPicture(output);
        // The photo is 451 x 300, so a quarter turn in either direction gives 300 x 451.
        EXPECT_EQ(result.Width(), 300u);
        EXPECT_EQ(result.Height(), 451u);
        ExpectSamePixels(result, expected, direction);
    }
}

TEST_F(CliPictureCommands, FadeMixesTheWorkingPhotoTowardsTheBackup) {
    const std::string backup = folder.File("backup.png");
    // The aged photo serves as the backup: it has the same size as the working photo but other
    // pixels, so the factor has something to mix.
    ASSERT_EQ(RunCli({"quick", "age", photo, backup}), 0);
    // The list has both ends, 0 and 1, and values between them. The command gets the text and
    // FadeImage the float that std::stof reads from it.
    for (const char *factor : {"0.3", "0", "1", "0.5"}) {
        ASSERT_EQ(RunCli({"fade", "--factor", factor, photo, backup, output}), 0) << factor;
        Image expected = LoadPicture(photo);
        FadeImage(expected, LoadPicture(backup), std::stof(factor));
        ExpectSamePixels(LoadPicture(output), expected, factor);
    }
}

TEST_F(CliPictureCommands, FadeOfDifferentSizesFailsWithTheProgramsMessage) {
    // The turned copy is 300 x 451 against 451 x 300. It has its own file because the helper
    // expects the output path to stay empty.
    const std::string turned = folder.File("turned.png");
    ASSERT_EQ(RunCli({"turn", "left", photo, turned}), 0);
    ExpectFailure({"fade", "--factor", "0.5", photo, turned, output}, "FadeImage() failed!");
}

TEST_F(CliPictureCommands, MistakesAreReportedOnOneLine) {
    // Each row is a full command line with a piece of the message it must give. They cover unknown
    // names, too few paths, missing and damaged photos, and bad factors: inf is refused like a
    // word, and a --factor at the very end lacks its value.
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{"quick", "sharpen", photo, output}, "unknown quick effect sharpen"},
        {{"quick", "age", photo}, "quick needs"},
        {{"quick", "age", TestDataPath("missing.png"), output}, "cannot read"},
        {{"quick", "age", TestDataPath("truncated.jpg"), output}, "cannot read"},
        {{"turn", "up", photo, output}, "unknown direction up"},
        {{"turn", "left", TestDataPath("missing.png"), output}, "cannot read"},
        {{"fade", photo, photo, output}, "fade needs --factor"},
        {{"fade", "--factor", "half", photo, photo, output}, "--factor needs a number"},
        {{"fade", "--factor", "inf", photo, photo, output}, "--factor needs a number"},
        {{"fade", "--factor", "0.5", photo, output}, "fade needs WORKING BACKUP OUTPUT"},
        {{"fade", "--factor", "0.5", photo, TestDataPath("missing.png"), output}, "cannot read"},
        {{"fade", "--factor"}, "--factor needs a value"},
    };
    for (const Case &c : cases) ExpectFailure(c.arguments, c.text);
}

TEST_F(CliPictureCommands, UnwritableOutputFailsWithoutAFile) {
    // Replaces the fixture's path, so the helper's check for a missing output looks at this one.
    // The photo itself is readable, which leaves writing as the only step that can fail.
    output = folder.File("no-such-folder/output.png");
    ExpectFailure({"quick", "darken", photo, output}, "cannot write");
    ExpectFailure({"turn", "right", photo, output}, "cannot write");
}
