// SPDX-License-Identifier: GPL-3.0-or-later
// The Properties window's logic driven without a window: the sample rule,
// the layout, the live preview and the setting OK passes on.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "FilterApplication.h"
#include "PreviewSample.h"
#include "PropertiesWindowModel.h"
#include "SliderReadings.h"
#include "SliderWindowDriver.h"
#include "TestSupport.h"

namespace {

// The slider of the Properties window: left end at x = 60 on y = 250,
// 130 long, its hot band from x = 47 to 202.
constexpr uint32_t kSliderY = 250;
// Offsets left of the slider are passed as wrapped unsigned numbers, and the addition wraps back:
// for -13 the sum is 47, the first x of the hot band.
uint32_t SliderPointerX(uint32_t offsetFromLeftEnd) { return 60 + offsetFromLeftEnd; }

// Adds the setting to every channel, wrapping: the value passed can be
// read back from any pixel.
int32_t AddSetting(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t, int32_t height,
                   int32_t stride, const int32_t *params, int32_t count) {
    // A call without a setting adds 0 and so leaves the picture as it is.
    const int32_t setting = params && count > 0 ? params[0] : 0;
    for (uint32_t x = x0; x < x1; ++x)
        for (uint32_t y = y0; y < y1; ++y)
            for (int channel = 0; channel < 3; ++channel) {
                // Rows are stored bottom up: the top row, y = 0, is the last one in memory, at
                // height - 1.
                uint8_t &byte = pixels[x * 3 + static_cast<size_t>(height - 1 - y) * stride + channel];
                // The sum wraps at 256: 200 + 100 gives 44.
                byte = static_cast<uint8_t>(byte + setting);
            }
    return 0;
}

// What the preview must hold for a setting: the sample plus the setting,
// with a black border at opacity 128.
Image ExpectedPreview(const Image &sample, int32_t setting) {
    Image expected;
    expected.CopyFrom(sample);
    // The setting goes on the whole sample first and the border is darkened afterwards, so border
    // pixels hold the darkened result and not the darkened original. The other order would give
    // other numbers.
    AddSetting(expected.Pixels(), 0, 0, expected.Width(), expected.Height(), static_cast<int32_t>(expected.Width()),
               static_cast<int32_t>(expected.Height()), expected.Stride(), &setting, 1);
    for (uint32_t y = 0; y < expected.Height(); ++y)
        for (uint32_t x = 0; x < expected.Width(); ++x) {
            // Skips the inside; only the outermost pixel on each side is darkened.
            if (x != 0 && y != 0 && x != expected.Width() - 1 && y != expected.Height() - 1) continue;
            const Colour c = expected.ReadPixel(x, y);
            // Keeps 128/255 of each channel, rounded down: 200 becomes 100.
            expected.PutPixel(x, y, c.red * 128 / 255, c.green * 128 / 255, c.blue * 128 / 255);
        }
    return expected;
}

void ExpectSamePicture(const Image &expected, const Image &actual, const std::string &what) {
    // The sizes come first so that no pixel is read outside the actual picture. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.Width(), expected.Width()) << what;
    ASSERT_EQ(actual.Height(), expected.Height()) << what;
    for (uint32_t y = 0; y < expected.Height(); ++y)
        for (uint32_t x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(actual.ReadPixel(x, y), expected.ReadPixel(x, y)) << what << " at " << x << "," << y;
}

// GoogleTest builds a new fixture for each test, so the parts are not carried from one test to the
// next. Within a test, windows opened one after another share them, and each case relies on Open
// putting the slider back to its start.
class PropertiesWindowTest : public ::testing::Test {
protected:
    // The loader must be in place before a window is opened on these parts.
    PropertiesWindowTest() { parts.loadArtwork = LoadTestArtwork; }
    SliderWindowParts parts;
};

// The Properties window as the application asks it, with the user's
// actions played by a script instead of a person.
class HeadlessPropertiesPrompt : public SettingPrompt {
public:
    HeadlessPropertiesPrompt(SliderWindowParts &parts, std::function<void(PropertiesWindowModel &)> script)
        : parts_(parts), script_(std::move(script)) {}
    // Runs the whole life of a window in one call: open it on the shared parts, let the script
    // act, then read the outcome. The setting is written only after OK; a window that did not open
    // or was cancelled returns false and leaves it alone.
    bool AskSetting(const Image &working, FilterCalls plugin, const std::string &, const std::string &label,
                    int32_t &setting) override {
        PropertiesWindowModel window(parts_);
        if (!window.Open(working, plugin.filter, label)) return false;
        script_(window);
        // Nothing else here ends the window, so a script must finish with OK, Cancel or Close.
        EXPECT_TRUE(window.Closed());
        if (!window.Confirmed()) return false;
        setting = window.Setting();
        return true;
    }

private:
    // Held by reference: the parts must outlive the prompt, and scripts look up the button places
    // in the same object.
    SliderWindowParts &parts_;
    std::function<void(PropertiesWindowModel &)> script_;
};

// ApplyFilter needs a sign to call; these tests neither show nor check one.
class NoSign : public FilteringSign {
    void ShowFiltering(bool) override {}
};

}  // namespace

TEST(PreviewSample, CentreBlockOrFittedSize) {
    // With both sides at least 210 the area is the centred 210 x 210 block: for 600 x 400 it
    // starts at (600 - 210) / 2 = 195 and (400 - 210) / 2 = 95. With one side shorter the area
    // takes the size the whole picture would have when fitted into 210 x 210: 209 x 600 gives 209
    // * 210 / 600 = 73 wide, and (209 - 73) / 2 = 68 from the left.
    struct Case {
        uint32_t width, height;
        SampleArea area;
    } cases[] = {
        {300, 200, {45, 30, 210, 140}},  // one side below 210: the fitted size
        {100, 80, {0, 0, 100, 80}},      // fits already: the whole picture
        {600, 400, {195, 95, 210, 210}}, {210, 210, {0, 0, 210, 210}},
        {209, 600, {68, 195, 73, 210}},  {1, 1, {0, 0, 1, 1}},
        {1000, 1, {395, 0, 210, 1}},  // a side never shrinks to nothing
    };
    for (const Case &c : cases) EXPECT_EQ(ChooseSampleArea(c.width, c.height), c.area) << c.width << "x" << c.height;
}

TEST(PreviewSample, SampleIsTheUnscaledCentreBlock) {
    struct Case {
        uint32_t width, height, left, top, sampleWidth, sampleHeight;
    } cases[] = {{300, 200, 45, 30, 210, 140}, {100, 80, 0, 0, 100, 80}, {600, 400, 195, 95, 210, 210}};
    for (const Case &c : cases) {
        const Image working = MakePositionPicture(c.width, c.height);
        Image sample;
        ASSERT_TRUE(TakeSample(working, sample));
        ASSERT_EQ(sample.Width(), c.sampleWidth);
        ASSERT_EQ(sample.Height(), c.sampleHeight);
        EXPECT_EQ(sample.BytesPerPixel(), 3);
        // For 300 x 200 the whole picture shrunk to fit would also be 210 x 140, so the size alone
        // proves nothing. Comparing each pixel with the one at the same offset in the picture
        // shows that the sample is cut out and not scaled.
        for (uint32_t y = 0; y < c.sampleHeight; ++y)
            for (uint32_t x = 0; x < c.sampleWidth; ++x)
                ASSERT_EQ(sample.ReadPixel(x, y), working.ReadPixel(c.left + x, c.top + y))
                    << c.width << "x" << c.height << " at " << x << "," << y;
    }
}

TEST(SliderReadings, SettingIsTheValueTruncated) {
    // 99.99 tells truncation from rounding, which would give 100.
    struct Case {
        float value;
        int32_t setting;
    } cases[] = {{100.0f, 100}, {0.0f, 0}, {57.9f, 57}, {99.99f, 99}, {0.5f, 0}};
    for (const Case &c : cases) EXPECT_EQ(SettingOfSlider(c.value), c.setting) << c.value;
}

TEST_F(PropertiesWindowTest, OpeningShowsTheEffectAt100OnTheSample) {
    const Image working = MakeRandomImage(600, 400, 11);
    PropertiesWindowModel window(parts);
    // The filter is passed as a plain function here, so no plug-in file is loaded.
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    EXPECT_EQ(window.Setting(), 100);
    ExpectSamePicture(ExpectedPreview(window.Sample(), 100), window.Preview(), "first preview");
    EXPECT_FALSE(window.Closed());
}

TEST_F(PropertiesWindowTest, PanelLayout) {
    const Image working = MakeRandomImage(600, 400, 12);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    EXPECT_EQ(window.ClientWidth(), 250u);
    EXPECT_EQ(window.ClientHeight(), 300u);
    const Colour face{220, 220, 220, 0}, light{240, 240, 240, 0}, dark{200, 200, 200, 0};
    // The frame is two lines thick, the light one 2 pixels in from each edge and the dark one 3:
    // on a width of 250 that is x = 2 and 247 for light, 3 and 246 for dark; on a height of 300
    // the bottom lines are y = 297 and 296.
    struct Case {
        int32_t x, y;
        Colour colour;
    } cases[] = {{0, 0, face},     {1, 150, face},   {2, 2, light}, {247, 150, light}, {125, 297, light}, {3, 3, dark},
                 {246, 150, dark}, {125, 296, dark}, {4, 4, face},  {249, 299, face},  {125, 5, face}};
    for (const Case &c : cases) {
        Colour actual = parts.panel.ReadPixel(c.x, c.y);
        // The fourth byte is not part of this check, so it is set to the 0 of the expected
        // colours.
        actual.alpha = 0;
        EXPECT_EQ(actual, c.colour) << c.x << "," << c.y;
    }
    // The label is drawn at (45, 230): something dark lies in that line.
    bool labelSeen = false;
    // Face and frame have a red of 200 or more, so a value below 150 in this strip can only come
    // from something drawn on top.
    for (int32_t y = 230; y < 245; ++y)
        for (int32_t x = 45; x < 100; ++x) labelSeen = labelSeen || parts.panel.ReadPixel(x, y).red < 150;
    EXPECT_TRUE(labelSeen);
    // Cancel left, OK right, 20 apart, centred, 30 above the bottom.
    const uint32_t left = (250 - (kTestOkWidth + kTestCancelWidth + 20)) / 2;
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kCancelSlot).x, left);
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kOkSlot).x, left + kTestCancelWidth + 20);
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kCancelSlot).y, 270u);
    EXPECT_EQ(parts.buttons.Slot(SliderWindow::kOkSlot).y, 270u);
    // A turn puts the 210 wide preview at (20, 12); the back buffer shows
    // the panel, the buttons and the slider's track at (60, 250).
    window.Turn();
    const Image &back = window.Compose();
    EXPECT_EQ(back.ReadPixel(20, 12), window.Preview().ReadPixel(0, 0));
    // The far corner of the preview: 20 + 209 = 229 and 12 + 209 = 221. One pixel left of the near
    // corner the face must still show.
    EXPECT_EQ(back.ReadPixel(229, 221), window.Preview().ReadPixel(209, 209));
    EXPECT_EQ(back.ReadPixel(19, 12).red, 220);
    EXPECT_EQ(back.ReadPixel(left + kTestCancelWidth + 20, 270), (Colour{0, 160, 0, 0}));
    EXPECT_EQ(back.ReadPixel(left, 270), (Colour{160, 0, 0, 0}));
    EXPECT_EQ(back.ReadPixel(60, 250), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(back.ReadPixel(60, 251), (Colour{128, 128, 128, 0}));
}

TEST_F(PropertiesWindowTest, NarrowPreviewIsCentredAtTheTop) {
    const Image working = MakeRandomImage(100, 80, 13);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    window.Turn();
    // A preview 100 wide starts at (250 - 100) / 2 = 75, while its top stays at 12 whatever its
    // height.
    for (uint32_t y = 0; y < 80; ++y)
        for (uint32_t x = 0; x < 100; ++x)
            ASSERT_EQ(parts.panel.ReadPixel(75 + x, 12 + y).red, window.Preview().ReadPixel(x, y).red);
}

TEST_F(PropertiesWindowTest, SettingPassedOnOkFollowsTheSlider) {
    // The track is 130 long for 0 to 100, so an offset of 65 is 50, 75 is 57.69 and 30 is 23.08,
    // each cut to a whole number. Offsets -13 and 142 are the ends of the hot band, x = 47 and
    // 202, and are held to 0 and 100; -14 misses the band and leaves the starting 100.
    struct Case {
        const char *what;
        std::vector<uint32_t> dragOffsets;  // presses on the slider line, relative to its left end
        int32_t setting;
    } cases[] = {
        {"untouched", {}, 100},
        {"left end", {0}, 0},
        {"past the left end", {static_cast<uint32_t>(-13)}, 0},
        {"past the right end", {142}, 100},
        {"middle", {65}, 50},
        {"57.69", {75}, 57},
        {"outside the band", {static_cast<uint32_t>(-14)}, 100},
        {"twice", {10, 30}, 23},
    };
    for (const Case &c : cases) {
        Image working = MakeRandomImage(300, 200, 14);
        // The filter changes the working picture in place, so the pixel to compare with must come
        // from a copy.
        Image original;
        original.CopyFrom(working);
        // The script runs inside ApplyFilter below, while the case and the parts it refers to
        // still exist.
        HeadlessPropertiesPrompt prompt(parts, [&](PropertiesWindowModel &window) {
            for (uint32_t offset : c.dragOffsets) PressAndRelease(window, SliderPointerX(offset), kSliderY);
            ClickButton(window, parts, SliderWindow::kOkSlot);
        });
        NoSign sign;
        ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
        const Colour before = original.ReadPixel(123, 45), after = working.ReadPixel(123, 45);
        // The cast wraps the sum at 256, just as a byte of the picture does.
        EXPECT_EQ(after.green, static_cast<uint8_t>(before.green + c.setting)) << c.what;
        EXPECT_EQ(after.red, static_cast<uint8_t>(before.red + c.setting)) << c.what;
    }
}

TEST_F(PropertiesWindowTest, CancelAndCloseLeaveThePictureUnchanged) {
    const std::function<void(PropertiesWindowModel &)> scripts[] = {
        [&](PropertiesWindowModel &window) {
            // The slider is moved first, to 15.38, so a setting that got through in spite of the
            // cancel would change the picture.
            PressAndRelease(window, SliderPointerX(20), kSliderY);
            ClickButton(window, parts, SliderWindow::kCancelSlot);
        },
        [&](PropertiesWindowModel &window) {
            PressAndRelease(window, SliderPointerX(20), kSliderY);
            window.Close();
        },
    };
    for (const auto &script : scripts) {
        Image working = MakeRandomImage(300, 200, 15);
        Image original;
        original.CopyFrom(working);
        HeadlessPropertiesPrompt prompt(parts, script);
        NoSign sign;
        ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
        ExpectSamePicture(original, working, "after cancelling");
    }
}

TEST_F(PropertiesWindowTest, EveryPreviewStartsFromTheUntouchedSample) {
    const Image working = MakeRandomImage(300, 200, 16);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    PressAndRelease(window, SliderPointerX(40), kSliderY);  // 30.77 passes 30
    // A copy, because the drags below make new previews in the window.
    Image first;
    first.CopyFrom(window.Preview());
    ExpectSamePicture(ExpectedPreview(window.Sample(), 30), first, "after one drag");
    // Holding the button on the same spot re-makes the preview each turn.
    for (int turn = 0; turn < 3; ++turn) MovePointer(window, SliderPointerX(40), kSliderY, true);
    // This passes 92. If previews were built on each other, the return to 30 would end at a sum of
    // all settings passed and not at the first picture.
    PressAndRelease(window, SliderPointerX(120), kSliderY);
    PressAndRelease(window, SliderPointerX(40), kSliderY);
    ExpectSamePicture(first, window.Preview(), "after dragging away and back");
}

TEST_F(PropertiesWindowTest, ButtonClicksNeedPressAndReleaseOnTheButton) {
    const Image working = MakeRandomImage(100, 80, 17);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    const Button &ok = parts.buttons.Slot(SliderWindow::kOkSlot);
    // Pressed on OK, dragged away with the button held, and released at (5, 5): the release is not
    // on the button, so this is no click.
    MovePointer(window, ok.x + 5, ok.y + 5, true);
    MovePointer(window, 5, 5, true);  // moved off before the release
    MovePointer(window, 5, 5, false);
    EXPECT_FALSE(window.Closed());
    ClickButton(window, parts, SliderWindow::kOkSlot);
    EXPECT_TRUE(window.Closed());
    EXPECT_TRUE(window.Confirmed());
}

TEST_F(PropertiesWindowTest, EmptyPictureOpensNothing) {
    // A picture that was never created has nothing to take a sample from, so Open must refuse.
    const Image empty;
    PropertiesWindowModel window(parts);
    EXPECT_FALSE(window.Open(empty, AddSetting, "Amount: "));
}

TEST_F(PropertiesWindowTest, KeyboardStepsFromTheShownSettingAndStopAtTheEnds) {
    using Step = SliderWindow::Step;
    // A drag to 13 sets 10, so the first page down reaches 0 and the second stays there. Going to
    // the start and then up by 1 and 10 gives 11, whatever was shown before.
    struct Case {
        const char *what;
        std::vector<uint32_t> dragOffsets;  // presses first, as in the case above
        std::vector<Step> steps;
        int32_t setting;
    } cases[] = {
        {"down from the start", {}, {Step::Down1}, 99},
        {"up at the end stays", {}, {Step::Up1, Step::Up10}, 100},
        {"from 57.69 down", {75}, {Step::Down1}, 56},
        {"from 57.69 up", {75}, {Step::Up1}, 58},
        {"page down twice", {}, {Step::Down10, Step::Down10}, 80},
        {"page down below 0 stops", {13}, {Step::Down10, Step::Down10}, 0},
        {"home then up", {}, {Step::ToStart, Step::Up1, Step::Up10}, 11},
        {"end", {0}, {Step::ToEnd}, 100},
        {"left past the start", {0}, {Step::Down1}, 0},
    };
    for (const Case &c : cases) {
        Image working = MakeRandomImage(300, 200, 14);
        Image original;
        original.CopyFrom(working);
        // These live outside the script because they are checked after ApplyFilter has returned
        // and the window is gone.
        int changes = 0, before = 0;
        Image lastPreview;
        HeadlessPropertiesPrompt prompt(parts, [&](PropertiesWindowModel &window) {
            window.settingChanged = [&] { ++changes; };
            for (uint32_t offset : c.dragOffsets) PressAndRelease(window, SliderPointerX(offset), kSliderY);
            // The drags have called the listener too; from here on only the steps count.
            changes = 0;
            before = window.ShownNumber();
            for (Step step : c.steps) window.StepValue(step);
            EXPECT_EQ(window.ShownNumber(), c.setting) << c.what;
            lastPreview.CopyFrom(window.Preview());
            // The preview must already show the stepped setting before OK is pressed.
            ExpectSamePicture(ExpectedPreview(window.Sample(), c.setting), lastPreview, c.what);
            window.Confirm();
        });
        NoSign sign;
        ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add", prompt, sign);
        // Listeners hear of every step that moved the slider, and only those.
        EXPECT_EQ(changes > 0, c.setting != before) << c.what;
        EXPECT_EQ(working.ReadPixel(123, 45).red, static_cast<uint8_t>(original.ReadPixel(123, 45).red + c.setting))
            << c.what;
    }
}

TEST_F(PropertiesWindowTest, TypedValueIsHeldToTheRangeAndAClosedWindowTakesNone) {
    const Image working = MakeRandomImage(300, 200, 5);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    int changes = 0;
    window.settingChanged = [&] { ++changes; };
    // The result tells whether the value changed. 250 and -3 still count as changes, since after
    // being held to the range they move the value to 100 and to 0.
    EXPECT_TRUE(window.SetValue(42.0f));
    EXPECT_EQ(window.Setting(), 42);
    ExpectSamePicture(ExpectedPreview(window.Sample(), 42), window.Preview(), "42");
    EXPECT_FALSE(window.SetValue(42.0f));  // no change, no new preview
    EXPECT_TRUE(window.SetValue(250.0f));
    EXPECT_EQ(window.Setting(), 100);
    EXPECT_TRUE(window.SetValue(-3.0f));
    EXPECT_EQ(window.Setting(), 0);
    // 42, 100 and 0; the repeated 42 must not reach the listener.
    EXPECT_EQ(changes, 3);
    window.Close();
    EXPECT_FALSE(window.SetValue(70.0f));
    window.Confirm();  // too late: the window closed as cancelled
    EXPECT_FALSE(window.Confirmed());
    // The value set before closing remains; the refused 70 leaves no trace.
    EXPECT_EQ(window.Setting(), 0);
}

TEST(PreviewSample, MovedAndCentredAreasStayWithinThePicture) {
    const SampleArea start{195, 95, 210, 210};  // the centre of 600 x 400
    // The left edge may go from 0 to 600 - 210 = 390 and the top from 0 to 400 - 210 = 190.
    // Centring takes half the size off the point: (300, 150) gives 300 - 105 = 195 and 150 - 105 =
    // 45, while (599, 0) gives 494 and -105, held to 390 and 0. An area as wide as the picture has
    // no room to move sideways, so only its top changes.
    struct Case {
        const char *what;
        SampleArea area;
        SampleArea expected;
    } cases[] = {
        {"moved", MovedSampleArea(start, -30, 20, 600, 400), {165, 115, 210, 210}},
        {"past the left and top", MovedSampleArea(start, -500, -96, 600, 400), {0, 0, 210, 210}},
        {"past the right and bottom", MovedSampleArea(start, 1000, 1000, 600, 400), {390, 190, 210, 210}},
        {"centred", CentredSampleArea(start, 300, 150, 600, 400), {195, 45, 210, 210}},
        {"centred on a corner", CentredSampleArea(start, 599, 0, 600, 400), {390, 0, 210, 210}},
        {"as wide as the picture", MovedSampleArea({0, 65, 210, 70}, 40, -5, 210, 200), {0, 60, 210, 70}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.area, c.expected) << c.what;
}

TEST_F(PropertiesWindowTest, DraggingThePreviewMovesTheSampleAndStopsAtTheEdges) {
    const Image working = MakePositionPicture(600, 400);
    // The sample moves against the pointer, as if the picture were pulled along: from (125, 117)
    // to (155, 97) is 30 right and 20 up, so the area goes from (195, 95) to (165, 115).
    struct Case {
        const char *what;
        // Points left of or above the window arrive as wrapped 16 bit numbers, -300 as 65236. The
        // window has to read them as negative; taken as they stand they would mean a drag far to
        // the right and end at the opposite edge.
        std::vector<std::pair<uint32_t, uint32_t>> path;  // pressed at the first point, released after the last
        SampleArea expected;
    } cases[] = {
        {"right and up pushes the sample left and down", {{125, 117}, {140, 110}, {155, 97}}, {165, 115, 210, 210}},
        {"far to the right and down stops at the edges", {{30, 20}, {219, 221}, {1000, 900}}, {0, 0, 210, 210}},
        {"off the window's top left stops there too",
         {{200, 200}, {100, 100}, {uint16_t(-300), uint16_t(-200)}},
         {390, 190, 210, 210}},
        {"a press outside the preview moves nothing", {{5, 5}, {100, 100}}, {195, 95, 210, 210}},
    };
    for (const Case &c : cases) {
        PropertiesWindowModel window(parts);
        ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
        // The pointer gets to the first point with the button up, so that the press begins there.
        // In the last case that is outside the preview, and moving on into it with the button held
        // must not start a drag.
        MovePointer(window, c.path[0].first, c.path[0].second, false);
        for (const auto &[x, y] : c.path) MovePointer(window, x, y, true);
        MovePointer(window, c.path.back().first, c.path.back().second, false);
        EXPECT_EQ(window.Area(), c.expected) << c.what;
        EXPECT_EQ(window.Setting(), 100) << c.what << ": the slider stays";
        Image block;
        // The expected block is cut straight from the picture, so sample and preview are checked
        // apart from the window's own area.
        ASSERT_TRUE(TakeSampleOf(working, c.expected, block));
        ExpectSamePicture(block, window.Sample(), c.what);
        ExpectSamePicture(ExpectedPreview(block, 100), window.Preview(), c.what);
    }
}

TEST_F(PropertiesWindowTest, CentringTheSampleOnAPointOfThePicture) {
    const Image working = MakePositionPicture(600, 400);
    PropertiesWindowModel window(parts);
    ASSERT_TRUE(window.Open(working, AddSetting, "Amount: "));
    // A setting other than the starting 100, so the preview below shows that moving the sample
    // keeps the slider's value.
    window.SetValue(30.0f);
    window.CentreSampleOn(500, 380);
    // The centre would put the corner at 500 - 105 = 395 and 380 - 105 = 275; both are held to the
    // last place that fits, 390 and 190.
    const SampleArea expected{390, 190, 210, 210};
    EXPECT_EQ(window.Area(), expected);
    Image block;
    ASSERT_TRUE(TakeSampleOf(working, expected, block));
    ExpectSamePicture(ExpectedPreview(block, 30), window.Preview(), "centred");
}
