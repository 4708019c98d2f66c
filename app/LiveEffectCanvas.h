// SPDX-License-Identifier: GPL-3.0-or-later
// LiveEffectCanvas.h - the main window's canvas while an effect window is
// open: each effect asked for is applied on a worker thread to a full-size
// copy of the working picture, and the result is shown as the view's
// override picture once ready.
//
// The worker always takes the newest effect asked for, skipping those that
// were superseded before it got to them; a result reaches the canvas only
// when it is newer than the one shown, so a fast series of changes keeps
// the canvas moving and ends on the last one. The working picture itself
// is only read, once, at the first Show; the worker works from that copy.
#pragma once

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "LiveCanvas.h"
#include "MainWindowState.h"

class LiveEffectCanvas : public LiveCanvas {
public:
    // `refresh` rebuilds the view from ShownPicture and repaints it.
    LiveEffectCanvas(MainWindowState &state, std::function<void()> refresh);
    ~LiveEffectCanvas() override;
    LiveEffectCanvas(const LiveEffectCanvas &) = delete;
    LiveEffectCanvas &operator=(const LiveEffectCanvas &) = delete;

    void Show(Effect effect) override;
    void End(bool confirmed) override;

    // The number of the effect the canvas shows now (1 for the first asked
    // for, 0 before any is shown).
    uint64_t ShownNumber() const { return shownNumber_; }

private:
    void Work();
    void TakeReady();

    using Clock = std::chrono::steady_clock;
    // When an effect was asked for, and how long it took, for the trace.
    struct Timing {
        Clock::time_point asked;
        Clock::duration effect{0};
    };

    MainWindowState &state_;
    std::function<void()> refresh_;
    QObject receiver_;  // lives on the main thread: results are taken there
    Image source_;      // the working picture at the first Show; read-only once the worker runs
    Image shown_;       // the override picture; main thread only
    uint64_t shownNumber_ = 0;
    Timing shownTiming_;

    std::mutex mutex_;
    std::condition_variable wake_;
    Effect pending_;
    Clock::time_point pendingAsked_;
    uint64_t askedNumber_ = 0, takenNumber_ = 0, readyNumber_ = 0;
    Image ready_;
    Timing readyTiming_;
    bool stopping_ = false;
    bool ended_ = false;
    std::thread worker_;
};
