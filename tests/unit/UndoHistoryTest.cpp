// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history: every kind of step taken back and made again to the
// byte, whether the history keeps every picture or replays every step; the
// memory budget dropping the oldest steps; the unsaved-changes mark.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "EditSteps.h"
#include "PhotoFile.h"
#include "PixelMemory.h"
#include "PluginHarness.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "TestSupport.h"
#include "UndoHistory.h"
#include "WholeRegion.h"

namespace {

::testing::AssertionResult SameBytes(const Image &actual, const Image &expected) {
    // The stride is compared too because the loop below uses row offsets taken from one picture to
    // read both.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height() ||
        actual.Stride() != expected.Stride())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << " instead of "
                                             << expected.Width() << "x" << expected.Height();
    for (uint32_t y = 0; y < actual.Height(); ++y) {
        // Only the pixel bytes are compared, 183 for a row of 61 pixels, so differing padding does
        // not count as a difference.
        const size_t row = actual.OffsetOf(0, y), bytes = static_cast<size_t>(actual.Width()) * 3;
        if (std::memcmp(actual.Pixels() + row, expected.Pixels() + row, bytes) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

using StepMaker = std::function<std::unique_ptr<EditStep>()>;

// The two pictures every step works on: the one being edited, and the original kept beside it,
// which a fade needs at the same size.
struct Document {
    Image working, backup;
};

// One of every kind of replayable step; the plug-in with a setting.
std::vector<StepMaker> EveryKindOfStep() {
    // The makers below outlive this function, so they capture the path by value; a reference would
    // dangle once the list is returned.
    const std::string emboss = FindProgramPlugin("Emboss");
    // The order matters. The first fade comes after a turn, when the picture is 47 x 61, and it
    // can succeed only if the turn has changed the kept original as well. The two turns are
    // unlike, so an undo that used the wrong inverse would show.
    return {
        [] { return MakeQuickEffectStep("Brighten", BrightenRegion); },
        [] { return MakeTurnStep("Rotate Left", TurnLeft, TurnRight); },
        [emboss] {
            return MakePluginStep({emboss, "Emboss", 37});
        },
        [] { return MakeFadeStep(0.4f); },
        [] { return MakeQuickEffectStep("Enhance", EnhanceRegion); },
        [] { return MakeTurnStep("Rotate Right", TurnRight, TurnLeft); },
        [] { return MakeQuickEffectStep("Age", AgeRegion); },
        [] { return MakeFadeStep(0.75f); },
    };
}

struct Snapshot {
    Image working, backup;
};

// Full copies are needed because later steps, undo and redo change the document's own pictures in
// place.
Snapshot SnapshotOf(const Document &document) { return {ExactCopyOf(document.working), ExactCopyOf(document.backup)}; }

void ExpectState(const Document &document, const Snapshot &expected, const std::string &where) {
    EXPECT_TRUE(SameBytes(document.working, expected.working)) << where << ": working picture";
    EXPECT_TRUE(SameBytes(document.backup, expected.backup)) << where << ": kept original";
}

// A photo as loaded: the history copies it for its first state, or, as
// when the photo was read with its copies, is given a copy to keep.
Document StartDocument(UndoHistory &history, bool firstStateGiven = false) {
    // Size and seed are fixed, so each call starts from the same picture; the memory budget test
    // makes the same one again to learn its size.
    Document document{MakeRandomImage(61, 47, 5), {}};
    document.backup.CopyFrom(document.working);
    if (firstStateGiven)
        history.Reset(std::make_shared<const Image>(ExactCopyOf(document.working)));
    else
        history.Reset(document.working, document.backup);
    return document;
}

// One way of running the history. A bound of -1 second makes it keep the picture of every state,
// and a very large one lets it keep the first state and rebuild the others by running steps again.
struct KeepingCase {
    const char *name;
    UndoHistory::Seconds replayBound;
    bool firstStateGiven;
};

class UndoHistoryKeeping : public ::testing::TestWithParam<KeepingCase> {};

TEST_P(UndoHistoryKeeping, UndoAndRedoGiveEveryStateToTheByte) {
    ASSERT_FALSE(FindProgramPlugin("Emboss").empty());
    // A budget of 1 GiB is far more than nine small states need, so no step is dropped and every
    // state must be reachable.
    UndoHistory history(size_t{1} << 30, GetParam().replayBound);
    Document document = StartDocument(history, GetParam().firstStateGiven);
    // states[i] is the document after i steps, with the loaded photo at 0; the eight steps make
    // nine entries.
    std::vector<Snapshot> states;
    states.push_back(SnapshotOf(document));
    for (const StepMaker &make : EveryKindOfStep()) {
        ASSERT_TRUE(history.Apply(make(), document.working, document.backup));
        states.push_back(SnapshotOf(document));
    }
    EXPECT_EQ(history.UndoName(), "Fade Effects");
    // Stops at 1 because i - 1 is used as the index: the first undo, at i = 8, must give
    // states[7], and the last gives states[0].
    for (size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.Undo(document.working, document.backup));
        ExpectState(document, states[i - 1], "undone to state " + std::to_string(i - 1));
    }
    EXPECT_FALSE(history.CanUndo());
    // Undo at the oldest state must refuse by returning false.
    EXPECT_FALSE(history.Undo(document.working, document.backup));
    // With everything undone, the next step to redo is the very first one, not the last one undone
    // at the start of the loop.
    EXPECT_EQ(history.RedoName(), "Brighten");
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo(document.working, document.backup));
        ExpectState(document, states[i], "redone to state " + std::to_string(i));
    }
    EXPECT_FALSE(history.CanRedo());
}

TEST_P(UndoHistoryKeeping, ANewStepAfterUndoDropsTheStepsThatCouldBeRedone) {
    UndoHistory history(size_t{1} << 30, GetParam().replayBound);
    Document document = StartDocument(history, GetParam().firstStateGiven);
    for (const StepMaker &make : EveryKindOfStep()) history.Apply(make(), document.working, document.backup);
    for (int i = 0; i < 3; ++i) history.Undo(document.working, document.backup);
    // Taken after the three undos, so it is the state Darken starts from and the one its undo must
    // bring back.
    Snapshot before = SnapshotOf(document);
    ASSERT_TRUE(history.Apply(MakeQuickEffectStep("Darken", DarkenRegion), document.working, document.backup));
    EXPECT_FALSE(history.CanRedo());
    // Of eight steps five remain after three undos, and the new one makes six; the three undone
    // steps no longer count.
    EXPECT_EQ(history.StepCount(), EveryKindOfStep().size() - 3 + 1);
    ASSERT_TRUE(history.Undo(document.working, document.backup));
    ExpectState(document, before, "the state before Darken");
}

// Once the spare pictures are ready, undo and redo work in memory the
// history already has, whether they rebuild in the working picture (quick
// effects, fades) or in a spare (a plug-in): with every fresh
// picture-sized block refused they still give every state to the byte.
TEST_P(UndoHistoryKeeping, UndoAndRedoNeedNoFreshMemory) {
    const std::string emboss = FindProgramPlugin("Emboss");
    ASSERT_FALSE(emboss.empty());
    UndoHistory history(size_t{1} << 30, GetParam().replayBound);
    Document document = StartDocument(history, GetParam().firstStateGiven);
    // There is no turn among these steps, so all six states have the same size and one memory
    // limit suits them all.
    const std::vector<StepMaker> steps = {
        [] { return MakeQuickEffectStep("Brighten", BrightenRegion); },
        [] { return MakeFadeStep(0.6f); },
        [emboss] {
            return MakePluginStep({emboss, "Emboss", 37});
        },
        [] { return MakeQuickEffectStep("Enhance", EnhanceRegion); },
        [] { return MakeQuickEffectStep("Age", AgeRegion); },
    };
    std::vector<Snapshot> states;
    states.push_back(SnapshotOf(document));
    for (const StepMaker &make : steps) {
        ASSERT_TRUE(history.Apply(make(), document.working, document.backup));
        states.push_back(SnapshotOf(document));
    }
    // This undo runs before the limit is set, so the history can still allocate its spare pictures
    // here.
    ASSERT_TRUE(history.Undo(document.working, document.backup));
    // A failed ASSERT leaves the test early, so the limit is lifted in a destructor; otherwise it
    // would stay in force for the tests that follow in the same process.
    struct LiftLimit {
        ~LiftLimit() { SetPixelMemoryLimitForTesting(0); }
    } lift;
    // One byte less than a picture, so any new block large enough for a picture is refused while
    // smaller allocations still work.
    SetPixelMemoryLimitForTesting(document.working.ByteCount() - 1);
    // Starts one lower than usual because one undo has already been made: with six states, i
    // begins at 4 and the first check is against states[3].
    for (size_t i = states.size() - 2; i > 0; --i) {
        ASSERT_TRUE(history.Undo(document.working, document.backup)) << "to state " << i - 1;
        ExpectState(document, states[i - 1], "undone to state " + std::to_string(i - 1));
    }
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(history.Redo(document.working, document.backup)) << "to state " << i;
        ExpectState(document, states[i], "redone to state " + std::to_string(i));
    }
}

// Both ways of keeping states are paired with both ways of supplying the first one, so each test
// above runs four times.
INSTANTIATE_TEST_SUITE_P(Pictures, UndoHistoryKeeping,
                         ::testing::Values(KeepingCase{"EveryPicture", UndoHistory::Seconds{-1}, false},
                                           KeepingCase{"ReplayEverything",
                                                       UndoHistory::Seconds{std::numeric_limits<double>::max()}, false},
                                           KeepingCase{"EveryPictureFirstStateGiven", UndoHistory::Seconds{-1}, true},
                                           KeepingCase{"ReplayEverythingFirstStateGiven",
                                                       UndoHistory::Seconds{std::numeric_limits<double>::max()}, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UndoHistory, ReplayingKeepsFewPicturesAndKeepingReplaysNone) {
    UndoHistory replaying(size_t{1} << 30, UndoHistory::Seconds{1e9});
    UndoHistory keeping(size_t{1} << 30, UndoHistory::Seconds{-1});
    Document a = StartDocument(replaying), b = StartDocument(keeping);
    for (int i = 0; i < 6; ++i) {
        replaying.Apply(MakeQuickEffectStep("Darken", DarkenRegion), a.working, a.backup);
        keeping.Apply(MakeQuickEffectStep("Darken", DarkenRegion), b.working, b.backup);
    }
    const size_t picture = a.working.ByteCount();
    // The first state's working picture is also its kept original.
    EXPECT_EQ(replaying.KeptBytes(), picture);
    // The loaded photo and six darkened pictures make seven. Darken leaves the kept original
    // alone, so that adds nothing.
    EXPECT_EQ(keeping.KeptBytes(), 7 * picture);
}

// A first state given with the photo is kept as it is, once for both
// pictures, and counts as saved.
TEST(UndoHistory, AGivenFirstStateIsKeptItselfOnce) {
    UndoHistory history(size_t{1} << 30, UndoHistory::Seconds{-1});
    Document document{MakeRandomImage(61, 47, 5), {}};
    document.backup.CopyFrom(document.working);
    auto loaded = std::make_shared<const Image>(ExactCopyOf(document.working));
    // The address is noted so that the check further down can tell whether the shared picture
    // still has the same pixel memory after an undo.
    const uint8_t *loadedPixels = loaded->Pixels();
    history.Reset(loaded);
    EXPECT_EQ(history.KeptBytes(), document.working.ByteCount());
    EXPECT_FALSE(history.IsModified());
    ASSERT_TRUE(history.Apply(MakeQuickEffectStep("Darken", DarkenRegion), document.working, document.backup));
    EXPECT_TRUE(history.IsModified());
    ASSERT_TRUE(history.Undo(document.working, document.backup));
    EXPECT_TRUE(SameBytes(document.working, *loaded));
    EXPECT_TRUE(SameBytes(document.backup, *loaded));
    EXPECT_EQ(loaded->Pixels(), loadedPixels);
    EXPECT_FALSE(history.IsModified());
    loaded.reset();
    // The second argument says that the photo is not on disk, so it counts as changed before any
    // step has been made.
    history.Reset(std::make_shared<const Image>(ExactCopyOf(document.working)), false);
    EXPECT_TRUE(history.IsModified()) << "a photo not on disk";
}

TEST(UndoHistory, TheBudgetDropsTheOldestStepsFirst) {
    const size_t picture = MakeRandomImage(61, 47, 5).ByteCount();  // as StartDocument's
    // Keeping all ten steps would take eleven pictures, so a budget of four forces the history to
    // drop some.
    UndoHistory history(4 * picture, UndoHistory::Seconds{-1});
    Document document = StartDocument(history);
    std::vector<Snapshot> states;
    states.push_back(SnapshotOf(document));
    for (int i = 0; i < 10; ++i) {
        history.Apply(MakeQuickEffectStep("Darken", DarkenRegion), document.working, document.backup);
        states.push_back(SnapshotOf(document));
        // Spare pictures count against the budget together with the kept ones, and the limit must
        // hold after each step, not just at the end.
        EXPECT_LE(history.KeptBytes() + history.SpareBytes(), 4 * picture) << "after step " << i + 1;
    }
    ASSERT_GE(history.StepCount(), 1u);
    EXPECT_LT(history.StepCount(), 10u);
    // Undo goes back as far as the steps kept, the newest ones.
    size_t state = states.size() - 1;
    while (history.Undo(document.working, document.backup)) --state;
    // The number of successful undos must equal the steps still held. If three were left, for
    // example, undo would stop at state 10 - 3 = 7.
    EXPECT_EQ(state, states.size() - 1 - history.StepCount());
    ExpectState(document, states[state], "the oldest state kept");
    // The saved state was the loaded photo, and it has been dropped, so even the oldest state left
    // must count as changed.
    EXPECT_TRUE(history.IsModified()) << "the photo as loaded is no longer reachable";
}

// A step that runs as Brighten but cannot be made again, like a plug-in
// whose file has gone since.
class UnrepeatableStep : public EditStep {
public:
    std::string Name() const override { return "Unrepeatable"; }
    // The first run works normally, so the history accepts the step; only a later attempt to
    // rebuild its result meets the failure from Replay.
    bool Run(Image &working, Image &) override {
        BrightenRegion(WholeRegionOf(working));
        return true;
    }
    bool Replay(Image &, const Image &) const override { return false; }
};

// An undo that must run such a step again fails with both pictures, the
// current state and the memory for the next try as they were.
TEST(UndoHistory, AnUndoWhoseReplayFailsLeavesThePicturesAsTheyWere) {
    // The large bound means that no picture is kept after either step. Undoing Darken must
    // therefore start from the loaded photo and run the first step again, which is the one that
    // refuses.
    UndoHistory history(size_t{1} << 30, UndoHistory::Seconds{1e9});
    Document document = StartDocument(history);
    ASSERT_TRUE(history.Apply(std::make_unique<UnrepeatableStep>(), document.working, document.backup));
    ASSERT_TRUE(history.Apply(MakeQuickEffectStep("Darken", DarkenRegion), document.working, document.backup));
    const Snapshot afterDarken = SnapshotOf(document);
    const size_t spareBytes = history.SpareBytes();
    EXPECT_GT(spareBytes, 0u);
    // The second attempt shows that the first used nothing up: the same spare memory, position and
    // pictures must be there again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(history.Undo(document.working, document.backup));
        ExpectState(document, afterDarken, "after a failed undo");
        EXPECT_EQ(history.CurrentIndex(), 2u);
        EXPECT_EQ(history.SpareBytes(), spareBytes);
    }
}

TEST(UndoHistory, TheModifiedMarkFollowsTheSavedState) {
    UndoHistory history;
    Document document = StartDocument(history);
    EXPECT_FALSE(history.IsModified());
    history.Apply(MakeQuickEffectStep("Brighten", BrightenRegion), document.working, document.backup);
    EXPECT_TRUE(history.IsModified());
    history.Undo(document.working, document.backup);
    EXPECT_FALSE(history.IsModified());
    history.Redo(document.working, document.backup);
    // Saving moves the mark from the loaded photo to the state after Brighten, so the undo below
    // now leads away from the saved state, although the same undo cleared the mark earlier.
    history.MarkSaved(document.working);
    EXPECT_FALSE(history.IsModified());
    history.Undo(document.working, document.backup);
    EXPECT_TRUE(history.IsModified());
    // A new photo not yet saved anywhere counts as changed.
    history.Reset(document.working, document.backup, false);
    EXPECT_TRUE(history.IsModified());
}

TEST(UndoHistory, AReloadIsKeptAndMakesTheOriginalTheFileAgain) {
    TempFolder folder;
    Document document;
    document.working = MakeRandomImage(30, 20, 3);
    const std::string path = folder.File("photo.bmp");
    ASSERT_TRUE(SaveTestPhoto(document.working, path));
    // The photo is read back from the file, so the starting state is exactly what the reload will
    // later produce.
    ASSERT_TRUE(LoadPhoto(path, document.working));
    document.backup.CopyFrom(document.working);
    const Snapshot loaded = SnapshotOf(document);
    UndoHistory history(size_t{1} << 30, UndoHistory::Seconds{1e9});
    history.Reset(document.working, document.backup);
    history.Apply(MakeTurnStep("Rotate Left", TurnLeft, TurnRight), document.working, document.backup);
    // The turned picture is 20 x 30, so undoing the reload has to bring back a different size as
    // well as different pixels.
    const Snapshot turned = SnapshotOf(document);
    ASSERT_TRUE(history.Apply(MakeReloadStep(path), document.working, document.backup));
    // State 2 is the one after the reload. Its picture is kept although the bound of 1e9 seconds
    // would allow a replay, so redo need not depend on a file that may have changed since.
    EXPECT_TRUE(history.KeepsPicture(2));
    ExpectState(document, loaded, "after the reload");
    EXPECT_EQ(history.UndoName(), "Reload");
    history.Undo(document.working, document.backup);
    ExpectState(document, turned, "the reload undone");
    history.Redo(document.working, document.backup);
    ExpectState(document, loaded, "the reload redone");
}

TEST(UndoHistory, AFailedStepRecordsNothing) {
    UndoHistory history;
    Document document = StartDocument(history);
    Image other = MakeRandomImage(10, 10, 1);
    // The original is now 10 x 10 beside a 61 x 47 working picture, so the fade cannot run.
    document.backup = std::move(other);  // a fade needs pictures of one size
    MessageRecorder messages;
    EXPECT_FALSE(history.Apply(MakeFadeStep(0.5f), document.working, document.backup));
    EXPECT_EQ(history.StepCount(), 0u);
    // A second kind of failure, a plug-in file that does not exist, must also leave the history
    // without a step.
    EXPECT_FALSE(
        history.Apply(MakePluginStep({"/no/such/plugin.DLL", "Nothing", 1}), document.working, document.backup));
    EXPECT_EQ(history.StepCount(), 0u);
}

}  // namespace
