// SPDX-License-Identifier: GPL-3.0-or-later
// UndoHistory.h - the document's undo and redo history.
//
// The document is the working picture and the kept original (backup). The
// history is a line of states, the first being the photo as loaded, each
// later one made by an EditStep from the one before. A state is rebuilt
// from the nearest earlier state whose working picture is kept, by running
// the steps between again. After each step the history keeps the working
// picture when the step cannot be run again or when running the steps
// since the last kept picture would take longer than the replay bound, so
// that rebuilding any state costs one copy and at most the bound of
// replaying. Kept originals are shared between the states that have the
// same one. The kept pictures stay within a byte budget: past it the
// oldest steps are dropped first (the first state is always kept).
//
// No undo and no step waits for fresh memory. A state whose steps cannot
// fail on replay (quick effects, fades) is rebuilt right in the working
// picture's memory. For the others, and for the pictures kept after a
// step, the history holds spare pictures' memory (SparePicture), made
// ready on a worker thread: such a state is rebuilt in a spare that is
// then swapped with the working picture, whose memory becomes a spare in
// turn; a kept picture is copied into a spare, and the worker makes the
// next one behind it.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditStep.h"
#include "Image.h"
#include "SparePicture.h"

class UndoHistory {
public:
    using Seconds = std::chrono::duration<double>;

    // The default budget: a quarter of the machine's memory.
    static size_t DefaultBudget();
    static constexpr Seconds kDefaultReplayBound{0.04};

    explicit UndoHistory(size_t budgetBytes = DefaultBudget(), Seconds replayBound = kDefaultReplayBound);

    // Starts afresh from the pictures as they are now (a photo just loaded,
    // `saved`: as on disk).
    void Reset(const Image &working, const Image &backup, bool saved = true);
    // Reset for a photo just loaded whose working picture and kept original
    // both have `loaded`'s pixels: the history keeps `loaded` itself as its
    // first state rather than a copy of its own.
    void Reset(std::shared_ptr<const Image> loaded, bool saved = true);
    // Forgets everything (no photo), the spare pictures too.
    void Clear();
    // Starts from the pictures as they are (as on disk) unless started:
    // for pictures set without a Reset.
    void StartIfNew(const Image &working, const Image &backup);
    // Runs `step` and records it as the newest state (starting the history
    // first if new); the states that could be redone are dropped. False,
    // with nothing recorded, when it failed.
    bool Apply(std::unique_ptr<EditStep> step, Image &working, Image &backup);
    // Records a step that has already been made (it took `took` to run).
    void Record(std::unique_ptr<EditStep> step, const Image &working, const Image &backup, Seconds took);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The step an Undo or a Redo would take back or make again ("" if none).
    std::string UndoName() const;
    std::string RedoName() const;
    // Puts the pictures into the state before or after the current one.
    // False, with the pictures as they were, when there is none.
    bool Undo(Image &working, Image &backup);
    bool Redo(Image &working, Image &backup);

    // The current state is now on disk and `backup` its new kept original.
    // The states that could be redone are dropped: they were made from the
    // kept original before the save.
    void MarkSaved(const Image &backup);
    // True when the current state differs from the one last loaded or saved.
    bool IsModified() const;

    size_t StepCount() const { return states_.empty() ? 0 : states_.size() - 1; }
    size_t CurrentIndex() const { return current_; }
    // The bytes of the pictures kept, counting each shared one once.
    size_t KeptBytes() const;
    // The bytes of the spare pictures, ready or being made; with the kept
    // pictures they stay within the budget.
    size_t SpareBytes() const { return spare_.Bytes(); }
    size_t Budget() const { return budget_; }
    // Whether state `index` keeps its working picture (for tests and the bench).
    bool KeepsPicture(size_t index) const;

private:
    using Picture = std::shared_ptr<const Image>;
    struct State {
        std::unique_ptr<EditStep> step;  // the step that led here; null for the first state
        Picture working;                 // kept working picture, or null
        Picture backup;                  // the kept original in this state, always set
        Seconds replayCost{0};           // rebuilding from the last kept picture
    };

    Picture Keep(const Image &picture);
    void ClearStates();
    void PrepareSpare(const Image &like);
    bool Rebuild(size_t index, Image &working, Image &backup);
    void SetBackup(size_t index, Image &backup) const;
    void DropRedoStates();
    void KeepWithinBudget(const Image &working);

    size_t budget_;
    Seconds replayBound_;
    std::vector<State> states_;
    size_t current_ = 0;
    std::optional<size_t> saved_;
    SparePicture spare_;
};
