// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoHistory.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

bool SamePixels(const Image &a, const Image &b) {
    return a.IsValid() && b.IsValid() && a.Width() == b.Width() && a.Height() == b.Height() &&
           a.BytesPerPixel() == b.BytesPerPixel() && a.Stride() == b.Stride() &&
           std::memcmp(a.Pixels(), b.Pixels(), a.ByteCount()) == 0;
}

}  // namespace

size_t UndoHistory::DefaultBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return size_t{1} << 30;
    return static_cast<size_t>(pages) / 4 * static_cast<size_t>(pageSize);
}

UndoHistory::UndoHistory(size_t budgetBytes, Seconds replayBound) : budget_(budgetBytes), replayBound_(replayBound) {}

// A copy of the picture, in the spare's memory when that fits.
UndoHistory::Picture UndoHistory::Keep(const Image &picture) {
    auto kept = std::make_shared<Image>(spare_.Take(picture.Width(), picture.Height()));
    kept->CopyFrom(picture);
    return kept;
}

// Starts making spares as large as the picture, as many as fit the budget
// beside the kept pictures.
void UndoHistory::PrepareSpare(const Image &like) {
    const size_t used = KeptBytes() + spare_.Bytes();
    if (like.ByteCount() == 0 || used >= budget_) return;
    spare_.Prepare(like.Width(), like.Height(), (budget_ - used) / like.ByteCount());
}

void UndoHistory::Reset(const Image &working, const Image &backup, bool saved) {
    ClearStates();
    State first;
    first.working = Keep(working);
    first.backup = SamePixels(working, backup) ? first.working : Keep(backup);
    states_.push_back(std::move(first));
    if (saved) saved_ = 0;
    PrepareSpare(working);
}

void UndoHistory::Reset(Picture loaded, bool saved) {
    ClearStates();
    State first;
    first.working = loaded;
    first.backup = std::move(loaded);
    states_.push_back(std::move(first));
    if (saved) saved_ = 0;
    PrepareSpare(*states_.front().working);
}

void UndoHistory::Clear() {
    ClearStates();
    spare_.Clear();
}

// The spare stays: the next photo is most often of the same size.
void UndoHistory::ClearStates() {
    states_.clear();
    current_ = 0;
    saved_.reset();
}

void UndoHistory::StartIfNew(const Image &working, const Image &backup) {
    if (states_.empty()) Reset(working, backup);
}

bool UndoHistory::Apply(std::unique_ptr<EditStep> step, Image &working, Image &backup) {
    if (!step || !working.IsValid()) return false;
    StartIfNew(working, backup);
    const Clock::time_point start = Clock::now();
    if (!step->Run(working, backup)) return false;
    Record(std::move(step), working, backup, Clock::now() - start);
    return true;
}

void UndoHistory::Record(std::unique_ptr<EditStep> step, const Image &working, const Image &backup, Seconds took) {
    if (states_.empty() || !step) return;
    DropRedoStates();
    const State &before = states_[current_];
    State state;
    state.replayCost = before.replayCost + took;
    if (!step->Replayable() || state.replayCost > replayBound_) {
        state.working = Keep(working);
        state.replayCost = Seconds{0};
    }
    if (!step->ChangesBackup())
        state.backup = before.backup;
    else if (state.working && SamePixels(working, backup))
        state.backup = state.working;
    else
        state.backup = Keep(backup);
    state.step = std::move(step);
    states_.push_back(std::move(state));
    ++current_;
    KeepWithinBudget(working);
    PrepareSpare(working);
}

std::string UndoHistory::UndoName() const { return CanUndo() ? states_[current_].step->Name() : std::string(); }

std::string UndoHistory::RedoName() const { return CanRedo() ? states_[current_ + 1].step->Name() : std::string(); }

bool UndoHistory::Undo(Image &working, Image &backup) {
    if (!CanUndo() || !Rebuild(current_ - 1, working, backup)) return false;
    --current_;
    PrepareSpare(working);
    return true;
}

bool UndoHistory::Redo(Image &working, Image &backup) {
    if (!CanRedo()) return false;
    const State &next = states_[current_ + 1];
    if (next.working) {
        if (!working.CopyFrom(*next.working)) return false;
    } else if (!next.step->Replay(working, *states_[current_].backup))
        return false;
    SetBackup(current_ + 1, backup);
    ++current_;
    PrepareSpare(working);
    return true;
}

// Copies the nearest kept picture at or before `index` and runs the steps
// after it again: right in the working picture when none of them can
// fail, else in a spare that is then swapped with the working picture
// (whose memory becomes a spare), so that a failure changes nothing.
bool UndoHistory::Rebuild(size_t index, Image &working, Image &backup) {
    size_t kept = index;
    while (!states_[kept].working) --kept;  // the first state always keeps its picture
    const Image &from = *states_[kept].working;
    bool sure = true;
    for (size_t i = kept + 1; i <= index; ++i) sure = sure && states_[i].step->ReplayCannotFail();
    if (sure) {
        if (!working.CopyFrom(from)) return false;
        for (size_t i = kept + 1; i <= index; ++i) states_[i].step->Replay(working, *states_[i - 1].backup);
        SetBackup(index, backup);
        return true;
    }
    Image rebuilt = spare_.Take(from.Width(), from.Height());
    bool made = rebuilt.CopyFrom(from);
    for (size_t i = kept + 1; made && i <= index; ++i) made = states_[i].step->Replay(rebuilt, *states_[i - 1].backup);
    if (made) {
        std::swap(working, rebuilt);
        SetBackup(index, backup);
    }
    spare_.GiveBack(std::move(rebuilt));
    return made;
}

// Brings the kept original of state `index` back, unless the current
// state has the same one.
void UndoHistory::SetBackup(size_t index, Image &backup) const {
    if (states_[index].backup != states_[current_].backup) backup.CopyFrom(*states_[index].backup);
}

void UndoHistory::MarkSaved(const Image &backup) {
    if (states_.empty()) return;
    DropRedoStates();
    State &state = states_[current_];
    state.backup = state.working && SamePixels(*state.working, backup) ? state.working : Keep(backup);
    saved_ = current_;
    PrepareSpare(backup);
}

bool UndoHistory::IsModified() const { return !states_.empty() && saved_ != current_; }

void UndoHistory::DropRedoStates() {
    states_.resize(current_ + 1);
    if (saved_ && *saved_ > current_) saved_.reset();
}

// Drops the oldest steps, up to the first later state that keeps its
// picture, until the kept pictures fit the budget. Without such a state
// the current working picture is kept so that the older steps can go.
void UndoHistory::KeepWithinBudget(const Image &working) {
    if (KeptBytes() + spare_.Bytes() > budget_) spare_.Clear();
    while (KeptBytes() > budget_ && states_.size() > 1) {
        size_t first = 1;
        while (first < states_.size() && !states_[first].working) ++first;
        if (first == states_.size()) {
            first = current_;
            states_[first].working = Keep(working);
            states_[first].replayCost = Seconds{0};
        }
        states_.erase(states_.begin(), states_.begin() + static_cast<std::ptrdiff_t>(first));
        states_.front().step.reset();
        current_ -= first;
        if (saved_) saved_ = *saved_ >= first ? std::optional<size_t>(*saved_ - first) : std::nullopt;
    }
}

size_t UndoHistory::KeptBytes() const {
    std::set<const Image *> counted;
    size_t bytes = 0;
    for (const State &state : states_)
        for (const Picture &picture : {state.working, state.backup})
            if (picture && counted.insert(picture.get()).second) bytes += picture->ByteCount();
    return bytes;
}

bool UndoHistory::KeepsPicture(size_t index) const { return index < states_.size() && states_[index].working; }
