// SPDX-License-Identifier: GPL-3.0-or-later
// Fading a picture towards another: exact values and the size rule.
#include <gtest/gtest.h>

#include <cmath>

#include "Fade.h"
#include "TestSupport.h"

namespace {

// Fades small pictures towards one another with FadeImage and compares the pixels with values
// worked out by hand. The target is changed in place, so each test builds it, fades it and then
// reads it back. One-pixel pictures serve the arithmetic. Seeded random pictures serve the
// whole-picture checks, where building again from the same seed gives the unfaded original to
// compare with.
Image OnePixel(uint8_t red, uint8_t green, uint8_t blue) {
    Image picture;
    picture.Create(1, 1);
    picture.PutPixel(0, 0, red, green, blue);
    return picture;
}

// The factor the Fade Effects window makes from a slider value.
float FactorForSlider(float value) { return value * 0.01f; }

}  // namespace

TEST(Fade, MixesEachChannelWithTruncation) {
    struct Case {
        uint8_t own, other;
        float factor;
        uint8_t expected;
    } cases[] = {
        {200, 100, 0.5f, 150},
        {100, 200, 0.5f, 150},
        {101, 100, 0.5f, 100},                 // 100.5 truncated
        {200, 100, 1.0f, 200},                 // 1 keeps the picture
        {37, 201, 0.0f, 201},                  // 0 copies the other
        {200, 100, FactorForSlider(30), 129},  // 0.29999998, not 0.3
        {200, 100, FactorForSlider(50), 150},  // exactly 0.5
        {0, 255, 0.5f, 127},
        // Factors outside 0..1 are kept within the channel range.
        {200, 100, 2.0f, 255},
        {100, 200, 2.0f, 0},
    };
    // The mix is own * factor + other * (1 - factor), cut to a whole number. For 200 over 100 at
    // 0.29999998 that is just under 130, so 129 is stored. At factor 2 the same pair gives 400 -
    // 100 = 300, which is held at 255.
    for (const Case &c : cases) {
        // The case's values in one channel, other values in the two others.
        Image target = OnePixel(c.own, 10, 240);
        const Image other = OnePixel(c.other, 20, 240);
        FadeImage(target, other, c.factor);
        EXPECT_EQ(target.ReadPixel(0, 0).red, c.expected)
            << int(c.own) << " over " << int(c.other) << " at " << c.factor;
        // Red is 30 in both pictures, so it has to come out as 30 at these factors while green and
        // blue take the case's values.
        target = OnePixel(30, c.own, c.own);
        FadeImage(target, OnePixel(30, c.other, c.other), c.factor);
        EXPECT_EQ(target.ReadPixel(0, 0), (Colour{30, c.expected, c.expected, 0}));
    }
}

TEST(Fade, FactorThatIsNotANumberGivesBlackInsteadOfUndefinedValues) {
    Image target = OnePixel(200, 100, 50);
    // NaN compares false with everything, so a plain range check can let it through, and
    // converting it to an integer is undefined in C++.
    FadeImage(target, OnePixel(10, 20, 30), NAN);
    EXPECT_EQ(target.ReadPixel(0, 0), (Colour{0, 0, 0, 0}));
}

TEST(Fade, FactorZeroCopiesAndOneKeepsWholePictures) {
    Image target = MakeRandomImage(5, 3, 1);
    const Image other = MakeRandomImage(5, 3, 2);
    FadeImage(target, other, 1.0f);
    const Image original = MakeRandomImage(5, 3, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(target.ReadPixel(x, y), original.ReadPixel(x, y));
    // The target still holds its original pixels here because factor 1 changed nothing, so it can
    // be used again.
    FadeImage(target, other, 0.0f);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(target.ReadPixel(x, y), other.ReadPixel(x, y));
}

TEST(Fade, FourByteTargetKeepsItsFourthByte) {
    Image target;
    target.CreateWithAlpha(1, 1);
    target.PutPixel(0, 0, 200, 200, 200);
    // PutPixel takes three colours, so the fourth byte is set directly. A value other than 0 shows
    // if the fade clears it.
    target.Pixels()[3] = 0x77;
    FadeImage(target, OnePixel(100, 100, 100), 0.5f);
    EXPECT_EQ(target.ReadPixel(0, 0), (Colour{150, 150, 150, 0x77}));
}

TEST(Fade, DifferentSizesReportAndChangeNothing) {
    MessageRecorder recorder;
    // Both pictures have 8000 pixels, so comparing pixel counts would not tell them apart; the
    // sides themselves must differ.
    Image target = MakeRandomImage(100, 80, 5);
    FadeImage(target, MakeRandomImage(80, 100, 6), 0.5f);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].caption, "Error");
    EXPECT_EQ(recorder.Messages()[0].text, "FadeImage() failed!");
    const Image original = MakeRandomImage(100, 80, 5);
    EXPECT_EQ(target.Width(), 100u);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(target.ReadPixel(x, y), original.ReadPixel(x, y));
}
