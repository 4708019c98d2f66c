// SPDX-License-Identifier: GPL-3.0-or-later
// The polled button set: hit test, press/move/release, drawing.
#include <gtest/gtest.h>

#include "ButtonSet.h"
#include "TestSupport.h"

namespace {

// Polls a ButtonSet with made-up pointer positions and held flags, then checks which slot Poll
// reports as clicked (-1 for none), the state kept in the slot and the pixels DrawAll leaves.
// State 0 is normal, 1 hovered and 2 pressed; it carries over from poll to poll, so the order of
// the steps is part of what a test says. The fixture places one button whose three faces are plain
// grey images, so a single pixel tells which face was drawn. The tests after the fixture's build
// their own sets for empty slots, missing faces and slot numbers out of range.
Image Face(uint32_t width, uint32_t height, uint8_t level) {
    Image face;
    face.Create(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) face.PutPixel(x, y, level, level, level);
    return face;
}

// Leaves lower slots free, which the test that puts slot 3 on the same place relies on.
constexpr int kSaveSlot = 8;

// One button of 10 x 8 at (20, 30): it covers x 20..30 and y 30..38,
// edges included.
class ButtonSetTest : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the faces already measure 10 x 8 when Place gets
    // their addresses.
    void SetUp() override { buttons.Place(kSaveSlot, 20, 30, &normal, &hovered, &pressed); }

    // Polls each step in turn and returns what every poll reported.
    std::vector<int> Run(const std::vector<std::tuple<uint32_t, uint32_t, bool>> &steps) {
        std::vector<int> results;
        for (auto [x, y, held] : steps) results.push_back(buttons.Poll(x, y, held));
        return results;
    }

    Image normal = Face(10, 8, 50), hovered = Face(10, 8, 100), pressed = Face(10, 8, 150);
    ButtonSet buttons;
};

constexpr bool kHeld = true, kReleased = false;

}  // namespace

TEST_F(ButtonSetTest, HitTestIncludesAllFourEdges) {
    struct Case {
        uint32_t x, y;
        bool hit;
    } cases[] = {{20, 30, true},  {30, 30, true},  {30, 38, true},  {20, 38, true}, {25, 34, true},
                 {19, 34, false}, {31, 34, false}, {25, 29, false}, {25, 39, false}};
    // The cases share one button, so a miss after a hit also shows that the state falls back from
    // 1 to 0.
    for (const Case &c : cases) {
        buttons.Poll(c.x, c.y, kReleased);
        EXPECT_EQ(buttons.Slot(kSaveSlot).state, c.hit ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST_F(ButtonSetTest, PressOnMoveOffReleaseClicksNothing) {
    EXPECT_EQ(Run({{25, 34, kHeld}, {60, 60, kHeld}, {60, 60, kReleased}, {25, 34, kReleased}}),
              (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(ButtonSetTest, PressBesideMoveOnReleaseClicksOnce) {
    EXPECT_EQ(Run({{60, 60, kHeld}, {25, 34, kHeld}, {25, 34, kReleased}, {25, 34, kReleased}}),
              (std::vector<int>{-1, -1, kSaveSlot, -1}));
}

TEST_F(ButtonSetTest, HoldingReportsNothingUntilTheRelease) {
    EXPECT_EQ(Run({{25, 34, kReleased}, {25, 34, kHeld}, {25, 34, kHeld}, {26, 35, kHeld}}),
              (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(buttons.Slot(kSaveSlot).state, 2);
    EXPECT_EQ(Run({{26, 35, kReleased}, {26, 35, kReleased}}), (std::vector<int>{kSaveSlot, -1}));
    EXPECT_EQ(buttons.Slot(kSaveSlot).state, 1);
}

TEST_F(ButtonSetTest, OnlyTheFirstSlotUnderThePointerReacts) {
    buttons.Place(3, 20, 30, &normal, &hovered, &pressed);  // same place, earlier slot
    // Slot 8 was placed first, in SetUp, yet slot 3 gets the click: the lower number decides, not
    // the order of placing.
    EXPECT_EQ(Run({{25, 34, kHeld}, {25, 34, kReleased}}), (std::vector<int>{-1, 3}));
    EXPECT_EQ(buttons.Slot(kSaveSlot).state, 0);
    EXPECT_EQ(buttons.Slot(kSaveSlot).previousState, 0);
}

TEST_F(ButtonSetTest, PlacingAgainKeepsTheStateSoAReleaseStillClicks) {
    ASSERT_EQ(buttons.Poll(25, 34, kHeld), -1);
    // Placed again in mid-press: were the state reset to 0 here, the release below would have no
    // press to complete.
    buttons.Place(kSaveSlot, 20, 30, &normal, &hovered, &pressed);
    EXPECT_EQ(buttons.Slot(kSaveSlot).state, 2);
    EXPECT_EQ(buttons.Poll(25, 34, kReleased), kSaveSlot);
}

TEST_F(ButtonSetTest, DrawAllShowsTheFaceOfTheStateAndNothingForAMissingFace) {
    Image target = Face(60, 60, 255);
    // Red is enough, since Face writes the same level into all three channels.
    const auto levelAt = [&](int32_t x, int32_t y) { return target.ReadPixel(x, y).red; };
    buttons.DrawAll(target);
    EXPECT_EQ(levelAt(20, 30), 50);
    EXPECT_EQ(levelAt(29, 37), 50);
    EXPECT_EQ(levelAt(30, 38), 255);  // the face is 10 x 8; only the hit test includes the far edges
    buttons.Poll(25, 34, kHeld);
    buttons.DrawAll(target);
    EXPECT_EQ(levelAt(25, 34), 150);

    buttons.Place(kSaveSlot, 20, 30, &normal, nullptr, &pressed);
    buttons.Poll(25, 34, kReleased);  // a click; the state goes back to normal
    target = Face(60, 60, 255);
    buttons.DrawAll(target);
    EXPECT_EQ(levelAt(25, 34), 50);
    buttons.Poll(25, 34, kReleased);  // hovered, which has no face
    // A fresh white target is needed: the 50 drawn before would otherwise still be there and hide
    // that nothing was painted.
    target = Face(60, 60, 255);
    buttons.DrawAll(target);
    EXPECT_EQ(levelAt(25, 34), 255);
}

TEST(ButtonSet, NewSetIsEmptyAndReactsToNothing) {
    ButtonSet buttons;
    for (int slot = 0; slot < ButtonSet::kSlotCount; ++slot) {
        EXPECT_FALSE(buttons.Slot(slot).inUse);
        EXPECT_FALSE(buttons.Slot(slot).shown);
    }
    // If unused slots with zero position and size took part in the hit test, (0, 0) would hit
    // them, as edges are included.
    EXPECT_EQ(buttons.Poll(0, 0, true), -1);
    EXPECT_EQ(buttons.Poll(0, 0, false), -1);
    Image target = Face(4, 4, 255);
    buttons.DrawAll(target);
    EXPECT_EQ(target.ReadPixel(0, 0).red, 255);
}

TEST(ButtonSet, ButtonWithoutAFaceCanOnlyBeHitOnItsCorner) {
    ButtonSet buttons;
    Image missing;
    // An image without a size gives a button of 0 x 0, which covers x 5..5 and y 5..5: one point.
    // (6, 5) already misses it.
    buttons.Place(0, 5, 5, &missing, &missing, &missing);
    buttons.Place(1, 40, 40, nullptr, nullptr, nullptr);
    EXPECT_EQ(buttons.Slot(0).width, 0u);
    buttons.Poll(6, 5, true);
    EXPECT_EQ(buttons.Poll(6, 5, false), -1);
    buttons.Poll(5, 5, true);
    EXPECT_EQ(buttons.Poll(5, 5, false), 0);
    buttons.Poll(40, 40, true);
    EXPECT_EQ(buttons.Poll(40, 40, false), 1);
}

TEST(ButtonSet, SlotNumbersOutsideTheSetAreIgnored) {
    ButtonSet buttons;
    Image face = Face(2, 2, 0);
    buttons.Place(-1, 0, 0, &face, &face, &face);
    buttons.Place(ButtonSet::kSlotCount, 0, 0, &face, &face, &face);
    EXPECT_FALSE(buttons.Slot(-1).inUse);
    EXPECT_FALSE(buttons.Slot(ButtonSet::kSlotCount).inUse);
    // (1, 1) lies inside the 2 x 2 button both calls tried to place, so a click here would show
    // that one of them landed in some slot.
    buttons.Poll(1, 1, true);
    EXPECT_EQ(buttons.Poll(1, 1, false), -1);
}
