// SPDX-License-Identifier: GPL-3.0-or-later
// BatchProgress.h - the progress line of velmora-cli batch on stderr:
// done / total, photos per second and the time left. Only on a terminal;
// nothing at all when stderr goes to a file or a pipe.
#pragma once

#include <chrono>
#include <cstddef>

class BatchProgress {
public:
    explicit BatchProgress(size_t total);
    bool Shown() const { return shown_; }
    // One more photo finished; `worked` when it was processed (not skipped).
    void Finished(bool worked);
    // Redraws when enough time has gone by since the last drawing.
    void Tick();
    // Clears the line so that a message can be printed in its place.
    void Clear();
    // The final state, and the line left standing.
    void Finish();

private:
    void Draw();

    using Clock = std::chrono::steady_clock;
    bool shown_;
    size_t total_, done_ = 0, worked_ = 0;
    Clock::time_point start_, lastDrawn_;
};
