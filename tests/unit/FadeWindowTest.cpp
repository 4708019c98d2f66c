// SPDX-License-Identifier: GPL-3.0-or-later
// The Fade Effects window's logic and the Fade command, driven without a
// window.
#include <gtest/gtest.h>

#include <functional>

#include "FadeCommand.h"
#include "FadeWindowModel.h"
#include "Rotation.h"
#include "SliderReadings.h"
#include "SliderWindowDriver.h"
#include "TestSupport.h"

namespace {

// With the 250 x 300 test panel the slider's left end is at (60, 245).
constexpr uint32_t kSliderX = 60, kSliderY = 245;

// One grey level everywhere means that any pixel can stand for the whole picture, and that
// shrinking it for the preview does not alter the level. The expected preview values are therefore
// the same as the full-size ones.
Image MakeFlat(uint32_t width, uint32_t height, uint8_t level) {
    Image picture;
    picture.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) picture.PutPixel(x, y, level, level, level);
    return picture;
}

// The sizes are compared first, so the loops never read outside the smaller picture.
bool SamePixels(const Image &a, const Image &b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (uint32_t y = 0; y < a.Height(); ++y)
        for (uint32_t x = 0; x < a.Width(); ++x)
            if (!(a.ReadPixel(x, y) == b.ReadPixel(x, y))) return false;
    return true;
}

// The Fade Effects window as the command asks it, the user's actions
// played by a script.
class HeadlessFadePrompt : public FadePrompt {
public:
    // The window parts are held by reference and must outlive the prompt. The script is stored
    // here and runs later, when the command asks for the factor.
    HeadlessFadePrompt(SliderWindowParts &parts, std::function<void(FadeWindowModel &)> script)
        : parts_(parts), script_(std::move(script)) {}
    // The script takes the place of the event loop: when it returns, the user is done. If the
    // window cannot open or OK was not clicked, the result is false and factor keeps the caller's
    // value. The factor is read before the local window goes away.
    bool AskFadeFactor(const Image &working, const Image &backup, float &factor) override {
        FadeWindowModel window(parts_);
        if (!window.Open(working, backup)) return false;
        script_(window);
        if (!window.Confirmed()) return false;
        factor = window.Factor();
        return true;
    }

private:
    SliderWindowParts &parts_;
    std::function<void(FadeWindowModel &)> script_;
};

class FadeWindowTest : public ::testing::Test {
protected:
    // The test artwork has to be in place before a window opens, since Open depends on it. A test
    // can still replace the loader afterwards.
    FadeWindowTest() { parts.loadArtwork = LoadTestArtwork; }
    SliderWindowParts parts;

    // Drags the slider to an offset from its left end, then clicks OK.
    std::function<void(FadeWindowModel &)> DragThenOk(std::vector<uint32_t> offsets) {
        // The offsets are captured by value because the returned function outlives the parameter.
        // The fixture is captured by pointer, as the click needs its parts. An empty list clicks
        // OK with the slider still where Open put it.
        return [this, offsets](FadeWindowModel &window) {
            for (uint32_t offset : offsets) PressAndRelease(window, kSliderX + offset, kSliderY);
            ClickButton(window, parts, SliderWindow::kOkSlot);
        };
    }
};

}  // namespace

TEST(FadeFactor, IsTheValueTimesTheSinglePrecisionHundredth) {
    // The comparisons are exact on purpose. The tiny shortfall at 30 decides whether a fade of 200
    // over 100 ends at 129 or 130.
    EXPECT_EQ(FadeFactorOfSlider(100.0f), 1.0f);
    EXPECT_EQ(FadeFactorOfSlider(50.0f), 0.5f);
    EXPECT_EQ(FadeFactorOfSlider(30.0f), 0.29999998f);
    EXPECT_EQ(FadeFactorOfSlider(0.0f), 0.0f);
}

// Offsets are pixels along the track, with 1.3 pixels to one slider step: 65 / 1.3 = 50 and 39 /
// 1.3 = 30. The untouched case keeps 200 because the window opens at factor 1.
TEST_F(FadeWindowTest, OkFadesTheWorkingPictureTowardTheBackup) {
    struct Case {
        const char *what;
        std::vector<uint32_t> offsets;
        uint8_t result;  // from 200 over 100
    } cases[] = {
        {"untouched: nothing changes", {}, 200},
        {"left end gives the backup", {0}, 100},
        {"50 gives 150", {65}, 150},
        {"30 gives 129", {39}, 129},
    };
    for (const Case &c : cases) {
        Image working = MakeFlat(300, 200, 200);
        const Image backup = MakeFlat(300, 200, 100);
        // A new prompt for each case also means a new window, so the slider position of one case
        // does not carry over into the next.
        HeadlessFadePrompt prompt(parts, DragThenOk(c.offsets));
        RunFadeCommand(working, backup, prompt);
        EXPECT_EQ(working.ReadPixel(0, 0), (Colour{c.result, c.result, c.result, 0})) << c.what;
        EXPECT_EQ(working.ReadPixel(299, 199), (Colour{c.result, c.result, c.result, 0})) << c.what;
        EXPECT_EQ(backup.ReadPixel(150, 100).red, 100) << c.what;
    }
}

TEST_F(FadeWindowTest, CancelAndCloseLeaveThePictureUnchanged) {
    // Both scripts first drag to the left end, where the factor is 0. If the command used that
    // factor in spite of Cancel or Close, the picture would turn into the backup and the
    // comparison would fail.
    const std::function<void(FadeWindowModel &)> scripts[] = {
        [&](FadeWindowModel &window) {
            PressAndRelease(window, kSliderX, kSliderY);
            ClickButton(window, parts, SliderWindow::kCancelSlot);
        },
        [&](FadeWindowModel &window) {
            PressAndRelease(window, kSliderX, kSliderY);
            window.Close();
        },
    };
    for (const auto &script : scripts) {
        Image working = MakeRandomImage(40, 30, 21);
        const Image backup = MakeRandomImage(40, 30, 22);
        Image original;
        original.CopyFrom(working);
        HeadlessFadePrompt prompt(parts, script);
        RunFadeCommand(working, backup, prompt);
        EXPECT_TRUE(SamePixels(working, original));
    }
}

TEST_F(FadeWindowTest, PreviewFadesAShrunkCopyAfresh) {
    const Image working = MakeFlat(300, 200, 200);
    const Image backup = MakeFlat(300, 200, 100);
    FadeWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, backup));
    EXPECT_EQ(window.Factor(), 1.0f);
    // The 300 x 200 picture is shrunk by 0.7 on both sides, which keeps its proportions: 300 * 0.7
    // = 210 and 200 * 0.7 = 140.
    ASSERT_EQ(window.Preview().Width(), 210u);
    ASSERT_EQ(window.Preview().Height(), 140u);
    EXPECT_EQ(window.Preview().ReadPixel(0, 0).red, 200);
    PressAndRelease(window, kSliderX + 65, kSliderY);
    EXPECT_EQ(window.Factor(), 0.5f);
    EXPECT_EQ(window.Preview().ReadPixel(209, 139).red, 150);
    // Going to 30 and back to 50 shows whether the preview starts from the unfaded copy. Fading
    // the previous result again would give 150, then 114, then 107 instead of 150.
    PressAndRelease(window, kSliderX + 39, kSliderY);
    PressAndRelease(window, kSliderX + 65, kSliderY);
    EXPECT_EQ(window.Preview().ReadPixel(5, 5).red, 150);  // not 150 faded again
    // The preview sits at ((250 - 210) / 2, 12) in the panel.
    EXPECT_EQ(parts.panel.ReadPixel(20, 12).red, 150);
    // The last preview pixel is at 20 + 210 - 1 = 229 across and 12 + 140 - 1 = 151 down. The
    // pixels just left of it and just below it must still have the panel colour.
    EXPECT_EQ(parts.panel.ReadPixel(229, 151).red, 150);
    EXPECT_EQ(parts.panel.ReadPixel(19, 12), kFadePanelColour);
    EXPECT_EQ(parts.panel.ReadPixel(20, 152), kFadePanelColour);
}

TEST_F(FadeWindowTest, LayoutFollowsThePanelSize) {
    // A 50 x 50 picture is shown at its own size, not enlarged, so it starts at (250 - 50) / 2 =
    // 100.
    const Image picture = MakeFlat(50, 50, 10);
    FadeWindowModel window(parts);
    ASSERT_TRUE(window.Open(picture, picture));
    EXPECT_EQ(window.ClientWidth(), 250u);
    EXPECT_EQ(window.ClientHeight(), 300u);
    // Cancel, a gap of 20 and OK are centred as one block. The arithmetic is unsigned, so the test
    // buttons and the gap together must not be wider than 250.
    const uint32_t left = (250 - (kTestOkWidth + kTestCancelWidth + 20)) / 2;
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kCancelSlot).x, left);
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kOkSlot).x, left + kTestCancelWidth + 20);
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kOkSlot).y, 270u);
    window.Turn();
    const Image &back = window.Compose();
    EXPECT_EQ(back.Width(), 250u);
    EXPECT_EQ(back.ReadPixel(kSliderX, kSliderY), (Colour{0, 0, 0, 0}));  // the track's top line
    EXPECT_EQ(back.ReadPixel(kSliderX, kSliderY + 1), (Colour{128, 128, 128, 0}));
    EXPECT_EQ(back.ReadPixel(100, 12).red, 10);  // the 50 wide preview at (100, 12)
}

TEST_F(FadeWindowTest, MissingPanelArtworkOpensNothing) {
    // Replaces the fixture's loader with one that leaves the picture without pixels, which is how
    // Open learns that the artwork is missing.
    parts.loadArtwork = [](Image &picture, const std::string &) { picture.Destroy(); };
    Image working = MakeFlat(20, 20, 200);
    const Image backup = MakeFlat(20, 20, 100);
    FadeWindowModel window(parts);
    EXPECT_FALSE(window.Open(working, backup));
    // The script would drag to factor 0 and turn 200 into 100. Because Open fails, the script
    // never runs and the level stays at 200.
    HeadlessFadePrompt prompt(parts, DragThenOk({0}));
    RunFadeCommand(working, backup, prompt);
    EXPECT_EQ(working.ReadPixel(3, 3).red, 200);
}

TEST_F(FadeWindowTest, TurnThenUndoOfANonSquarePhotoReportsAndChangesNothing) {
    // A turn turns both pictures; Undo reloads only the working one.
    Image working = MakeRandomImage(300, 200, 23);
    Image backup;
    backup.CopyFrom(working);
    // The backup is now 200 x 300 while the working picture is still 300 x 200, so the two can no
    // longer be mixed.
    ASSERT_TRUE(TurnRight(backup));
    Image original;
    original.CopyFrom(working);
    MessageRecorder messages;
    HeadlessFadePrompt prompt(parts, DragThenOk({65}));
    // Opening the window adds no message of its own here; the first one comes with the drag. The
    // command still passes the confirmed factor on, and the full-size fade then reports the
    // mismatch again.
    RunFadeCommand(working, backup, prompt);
    EXPECT_TRUE(SamePixels(working, original));
    // Once for the preview of the drag, once for the picture itself.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"FadeImage() failed!", "FadeImage() failed!"}));
}

TEST_F(FadeWindowTest, TurnedTogetherStillFades) {
    Image working = MakeFlat(300, 200, 200);
    Image backup = MakeFlat(300, 200, 100);
    ASSERT_TRUE(TurnLeft(working));
    ASSERT_TRUE(TurnLeft(backup));
    HeadlessFadePrompt prompt(parts, DragThenOk({65}));
    RunFadeCommand(working, backup, prompt);
    // After the turn both pictures are 200 x 300, so (199, 299) is the last pixel. Reading it
    // shows that the fade covers the turned size.
    EXPECT_EQ(working.ReadPixel(199, 299).green, 150);
}
