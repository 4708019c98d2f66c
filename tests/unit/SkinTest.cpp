// SPDX-License-Identifier: GPL-3.0-or-later
// The interface artwork as the build leaves it in the program folder:
// every picture present in both forms and readable, the button faces laid
// out on the panel without touching, and the frame seamless at any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Artwork.h"
#include "MainButtonLayout.h"
#include "PanelBackground.h"
#include "TestSupport.h"

namespace {

constexpr uint32_t kStripWidth = 120;

// Artwork from the program folder's data/ (made from WorkData/ if missing).
const Image &Skin(const std::string &name) {
    static std::map<std::string, Image> loaded;
    auto found = loaded.find(name);
    if (found == loaded.end()) {
        Image picture;
        LoadAndConvert(picture, name, ProgramFolderPath("WorkData/"), ProgramFolderPath("data/"));
        found = loaded.emplace(name, std::move(picture)).first;
    }
    return found->second;
}

std::string Describe(const Image &picture) {
    return std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
}

bool SamePixels(const Image &a, int32_t ax, int32_t ay, const Image &b, int32_t bx, int32_t by) {
    const Colour first = a.ReadPixel(ax, ay), second = b.ReadPixel(bx, by);
    return first.red == second.red && first.green == second.green && first.blue == second.blue;
}

int GreyLevel(const Colour &colour) { return (colour.red * 59 + colour.green * 30 + colour.blue * 11) / 100; }

// A button's hit box: the pointer hits it from (x, y) to (x + width,
// y + height), both edges included.
struct HitBox {
    const MainButtonPlace *place;
    uint32_t left, top, right, bottom;
};

HitBox HitBoxOf(const MainButtonPlace &place) {
    const Image &face = Skin(place.normalFace);
    return {&place, place.x, place.y, place.x + face.Width(), place.y + face.Height()};
}

bool Touch(const HitBox &a, const HitBox &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Image BuildMainBackground(uint32_t width, uint32_t height) {
    const PanelArtwork artwork{&Skin("strip"),      &Skin("topright"),  &Skin("bottomright"), &Skin("bottomleft"),
                               &Skin("top"),        &Skin("right"),     &Skin("bottom"),      &Skin("left"),
                               &Skin("save_strip"), &Skin("zoom_strip")};
    Image background;
    BuildBackground(background, artwork, width, height, Skin("statusbar").Height());
    return background;
}

}  // namespace

TEST(SkinTest, EveryArtworkNameIsBuiltAsBmpAndJgiAndBothHoldTheSamePicture) {
    for (const std::string &name : kArtworkNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FileExists(ProgramFolderPath("WorkData/" + name + ".bmp")));
        ASSERT_TRUE(FileExists(ProgramFolderPath("data/" + name + ".jgi")));
        MessageRecorder messages;
        Image source;
        ASSERT_TRUE(LoadPhoto(ProgramFolderPath("WorkData/" + name + ".bmp"), source));
        const Image &artwork = Skin(name);
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        ASSERT_TRUE(artwork.IsValid());
        ASSERT_EQ(Describe(artwork), Describe(source));
        for (uint32_t y = 0; y < source.Height(); ++y)
            for (uint32_t x = 0; x < source.Width(); ++x)
                ASSERT_TRUE(SamePixels(artwork, x, y, source, x, y)) << "first difference at " << x << ", " << y;
    }
}

// The 2x set is drawn from the same code at twice the size: each picture
// exactly twice as wide and high, built in both forms, and showing the same
// picture, so that its 2 x 2 blocks average to nearly the 1x pixel (text
// and curves land on finer pixels, so a few may differ more).
TEST(SkinTest, EveryPictureHasA2xFormTwiceTheSizeShowingTheSamePicture) {
    for (const std::string &name : kArtworkNames) {
        const std::string doubled = ArtworkNameAt(name, 2);
        SCOPED_TRACE(doubled);
        ASSERT_TRUE(FileExists(ProgramFolderPath("WorkData/" + doubled + ".bmp")));
        ASSERT_TRUE(FileExists(ProgramFolderPath("data/" + doubled + ".jgi")));
        const Image &single = Skin(name), &twice = Skin(doubled);
        ASSERT_TRUE(twice.IsValid());
        ASSERT_EQ(Describe(twice), std::to_string(2 * single.Width()) + "x" + std::to_string(2 * single.Height()));
        uint32_t far = 0;
        for (uint32_t y = 0; y < single.Height(); ++y)
            for (uint32_t x = 0; x < single.Width(); ++x) {
                int sum = 0;
                for (int32_t dy = 0; dy < 2; ++dy)
                    for (int32_t dx = 0; dx < 2; ++dx) sum += GreyLevel(twice.ReadPixel(2 * x + dx, 2 * y + dy));
                far += std::abs(sum / 4 - GreyLevel(single.ReadPixel(x, y))) > 48;
            }
        EXPECT_LT(far, single.Width() * single.Height() / 20) << "the 2x picture shows something else";
    }
}

TEST(SkinTest, ButtonFacesLieInsideThePanelWithoutTouchingEachOther) {
    const Image &strip = Skin("strip");
    std::vector<HitBox> boxes;
    for (const MainButtonPlace &place : kMainButtons) boxes.push_back(HitBoxOf(place));
    for (const HitBox &box : boxes) {
        SCOPED_TRACE(box.place->normalFace);
        EXPECT_GT(box.right - box.left, 20u) << "too small to hit easily";
        EXPECT_GT(box.bottom - box.top, 20u) << "too small to hit easily";
        EXPECT_LT(box.right, kStripWidth);
        EXPECT_LT(box.bottom, strip.Height());
        for (const HitBox &other : boxes) {
            if (&other != &box) {
                EXPECT_FALSE(Touch(box, other)) << "touches " << other.place->normalFace;
            }
        }
    }
}

TEST(SkinTest, PressedFaceHasTheNormalFacesSizeAndLooksDifferent) {
    for (const MainButtonPlace &place : kMainButtons) {
        SCOPED_TRACE(place.pressedFace);
        const Image &normal = Skin(place.normalFace), &pressed = Skin(place.pressedFace);
        ASSERT_EQ(Describe(pressed), Describe(normal));
        uint32_t differing = 0;
        for (uint32_t y = 0; y < normal.Height(); ++y)
            for (uint32_t x = 0; x < normal.Width(); ++x) differing += !SamePixels(normal, x, y, pressed, x, y);
        // At a glance means most of the face, not a few pixels.
        EXPECT_GT(differing, normal.Width() * normal.Height() / 2);
    }
}

// The faces are opaque rectangles with rounded corners painted in; the
// corner must be the colour of the panel beneath, or a box shows.
TEST(SkinTest, ButtonFaceCornersMatchThePanelBeneath) {
    const Image background = BuildMainBackground(800, 578);
    for (const MainButtonPlace &place : kMainButtons)
        for (const char *face : {place.normalFace, place.pressedFace}) {
            SCOPED_TRACE(face);
            const Image &picture = Skin(face);
            const int32_t right = picture.Width() - 1, bottom = picture.Height() - 1;
            const int32_t x = place.x, y = place.y;
            EXPECT_TRUE(SamePixels(picture, 0, 0, background, x, y));
            EXPECT_TRUE(SamePixels(picture, right, 0, background, x + right, y));
            EXPECT_TRUE(SamePixels(picture, 0, bottom, background, x, y + bottom));
            EXPECT_TRUE(SamePixels(picture, right, bottom, background, x + right, y + bottom));
        }
}

// Client sizes from the normal window to a large maximised one, odd ones
// included so that the last tile of each edge is cut off part-way.
class SkinFrameTest : public ::testing::TestWithParam<std::pair<uint32_t, uint32_t>> {};

INSTANTIATE_TEST_SUITE_P(ClientSizes, SkinFrameTest,
                         ::testing::Values(std::pair{800u, 578u}, std::pair{800u, 600u}, std::pair{1001u, 701u},
                                           std::pair{1280u, 760u}, std::pair{1920u, 1137u}, std::pair{2560u, 1411u}));

TEST_P(SkinFrameTest, EdgesRunWithoutSeamsAndThePanelReachesTheStatusBar) {
    const auto [width, height] = GetParam();
    const Image background = BuildMainBackground(width, height);
    const uint32_t top = Skin("top").Height(), right = Skin("right").Width();
    const uint32_t bottom = Skin("bottom").Height(), status = Skin("statusbar").Height();
    const uint32_t bandTop = height - status - bottom;
    // The border line round the photo area turns the corners: along the
    // top and bottom edges every column up to that line looks like the
    // first one beside the panel, and down the right edge every row looks
    // like the first one below the top edge, out into the corners.
    const uint32_t cornerLeft = width - right;
    for (uint32_t x = kStripWidth; x <= cornerLeft; ++x) {
        for (uint32_t y = 0; y < top; ++y) ASSERT_TRUE(SamePixels(background, x, y, background, kStripWidth, y)) << x;
        for (uint32_t y = bandTop; y < height - status; ++y)
            ASSERT_TRUE(SamePixels(background, x, y, background, kStripWidth, y)) << x << ", " << y;
    }
    for (uint32_t y = 0; y < height - status; ++y) {
        const bool inCorner = y < top || y >= bandTop;
        for (uint32_t x = inCorner ? cornerLeft + 1 : cornerLeft; x < width; ++x)
            ASSERT_TRUE(SamePixels(background, x, y, background, x, top)) << x << ", " << y;
    }
    // Below the panel picture the panel carries on unchanged.
    const uint32_t stripBottom = Skin("strip").Height() - 1;
    for (uint32_t y = stripBottom; y < height - status; ++y)
        for (uint32_t x = 0; x < kStripWidth; ++x)
            ASSERT_TRUE(SamePixels(background, x, y, background, x, stripBottom)) << x << ", " << y;
}

TEST(SkinTest, ZoomAndSaveSectionsJoinThePanelWithoutASeam) {
    const Image &strip = Skin("strip");
    const struct {
        const char *name;
        int32_t top;
    } sections[] = {{"zoom_strip", 374}, {"save_strip", 446}};
    for (const auto &section : sections) {
        SCOPED_TRACE(section.name);
        const Image &picture = Skin(section.name);
        ASSERT_EQ(picture.Width(), kStripWidth);
        const int32_t lastRow = picture.Height() - 1;
        for (int32_t x = 0; x < static_cast<int32_t>(kStripWidth); ++x) {
            EXPECT_TRUE(SamePixels(picture, x, 0, strip, x, section.top)) << x;
            EXPECT_TRUE(SamePixels(picture, x, lastRow, strip, x, section.top + lastRow)) << x;
        }
    }
}

TEST(SkinTest, StatusBarIsLightEnoughForBlackText) {
    const Image &bar = Skin("statusbar");
    EXPECT_GE(bar.Height(), 16u);
    EXPECT_LE(bar.Height(), 24u);
    for (uint32_t y = 0; y < bar.Height(); ++y)
        for (uint32_t x = 0; x < bar.Width(); ++x) EXPECT_GE(GreyLevel(bar.ReadPixel(x, y)), 180) << x << ", " << y;
}

// OK and Cancel stand 30 pixels above the bottom of a panel, 20 apart and
// centred: they must clear the panel's two border lines (one and two
// pixels inside its edge plus the edge itself) and its sides.
TEST(SkinTest, OkayAndCancelFitAboveTheBottomOfBothDialogPanels) {
    const Image &okay = Skin("okay0"), &cancel = Skin("cancel0"), &fade = Skin("fadeeffects");
    for (uint32_t panelWidth : {250u, fade.Width()})
        for (uint32_t panelHeight : {300u, fade.Height()}) {
            SCOPED_TRACE(std::to_string(panelWidth) + "x" + std::to_string(panelHeight));
            const uint32_t pair = okay.Width() + cancel.Width() + 20;
            ASSERT_LE(pair + 8, panelWidth);
            EXPECT_LE(panelHeight - 30 + std::max(okay.Height(), cancel.Height()), panelHeight - 4);
        }
    for (const char *face : {"okay0", "okay1", "cancel0", "cancel1"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(Describe(Skin(face)), Describe(face[0] == 'o' ? okay : cancel));
        // The same faces sit on the Properties window's plain grey face.
        const Colour corner = Skin(face).ReadPixel(0, 0);
        EXPECT_EQ(corner.red, 220);
        EXPECT_EQ(corner.green, 220);
        EXPECT_EQ(corner.blue, 220);
    }
}

// The preview (at y = 12, at most 210 x 210) ends above the slider's knob
// (its line at H - 55, the knob reaching 5 pixels above it).
TEST(SkinTest, FadeEffectsPanelHoldsThePreviewAboveTheSlider) {
    const Image &fade = Skin("fadeeffects");
    EXPECT_GE(fade.Width(), 210u + 8u);
    EXPECT_LT(12u + 210u, fade.Height() - 55u - 5u);
    EXPECT_LE(fade.Width(), 400u);
    EXPECT_LE(fade.Height(), 400u);
}

// The effect windows' dark skin stands in for the plain faces: each face
// has the plain one's size (the buttons' hit boxes come from those), the
// pressed one looks different at a glance, and every corner shows the dark
// panel beneath, at the place the window puts it. The thumb keeps to the
// slider's band of 12 rows, so what shows is what takes the pointer.
TEST(SkinTest, DarkSkinFacesFitThePlainOnesAndThePanelBeneath) {
    const Image &panel = Skin("dialog_panel");
    EXPECT_EQ(Describe(panel), "250x300");  // the Properties window
    EXPECT_EQ(Describe(panel), Describe(Skin("fadeeffects")));
    const int32_t cancelX = (250 - (Skin("okay0").Width() + Skin("cancel0").Width() + 20)) / 2;
    const int32_t okayX = cancelX + Skin("cancel0").Width() + 20, buttonsY = 270, thumbY = 245;
    const struct {
        const char *normal, *pressed, *plain;
        int32_t x, y;
    } faces[] = {
        {"dialog_okay0", "dialog_okay1", "okay0", okayX, buttonsY},
        {"dialog_cancel0", "dialog_cancel1", "cancel0", cancelX, buttonsY},
        {"slider_thumb0", "slider_thumb1", nullptr, 125, thumbY},
    };
    for (const auto &face : faces) {
        SCOPED_TRACE(face.normal);
        const Image &normal = Skin(face.normal), &pressed = Skin(face.pressed);
        ASSERT_TRUE(normal.IsValid());
        ASSERT_EQ(Describe(pressed), Describe(normal));
        if (face.plain) {
            EXPECT_EQ(Describe(normal), Describe(Skin(face.plain)));
        } else {
            EXPECT_LE(normal.Height(), 12u);
        }
        uint32_t differing = 0;
        for (uint32_t y = 0; y < normal.Height(); ++y)
            for (uint32_t x = 0; x < normal.Width(); ++x) differing += !SamePixels(normal, x, y, pressed, x, y);
        EXPECT_GT(differing, normal.Width() * normal.Height() / 2);
        const int32_t right = normal.Width() - 1, bottom = normal.Height() - 1;
        for (const Image *picture : {&normal, &pressed})
            for (const auto &[cx, cy] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
                EXPECT_TRUE(SamePixels(*picture, cx, cy, panel, face.x + cx, face.y + cy)) << cx << ", " << cy;
    }
    // The panel is dark where the windows write their words.
    EXPECT_LT(GreyLevel(panel.ReadPixel(50, 235)), 60);
    EXPECT_LT(GreyLevel(panel.ReadPixel(70, 232)), 60);
}
