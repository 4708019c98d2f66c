// SPDX-License-Identifier: GPL-3.0-or-later
// LiveEffectCanvas.h - the main window's canvas while an effect window is
// open: each effect asked for is applied to a full-size copy of the
// working picture away from the window, and the result is shown as the
// view's override picture once ready.
//
// A worker thread takes the newest effect asked for, skipping those that
// were superseded before it got to them, copies the photo into a picture
// in memory shared with a child process and runs the effect in that child
// (EffectChild). A newer effect asked for while a child works kills that
// child at once, so the newest starts right away instead of waiting for a
// result nobody wants; a child that crashes just leaves its effect
// unshown. Where no child can be started, the worker runs the effect
// itself.
//
// The pictures that go round (the worker's scratch picture, the one ready
// to be shown, the one shown) are shared pictures of the photo's shape,
// taken once per canvas; a child writes only into the scratch picture, and
// a picture moves on from there only once its child has ended. A result
// reaches the canvas only when it is newer than the one shown, so a fast
// series of changes ends on the last one. The working picture itself is
// only read, once, at the first Show; the worker copies from that copy.
#pragma once

#include <sys/types.h>

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "EffectChild.h"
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
    using Clock = std::chrono::steady_clock;

    void Work();
    bool RunEffect(const Effect &effect, uint64_t number, Image &scratch, Clock::duration &effectTime);
    void StopRunningChild();
    void TakeReady();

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
    EffectChild child_;  // the worker's

    std::mutex mutex_;
    std::condition_variable wake_;
    Effect pending_;
    Clock::time_point pendingAsked_;
    uint64_t askedNumber_ = 0, takenNumber_ = 0, readyNumber_ = 0;
    Image ready_;
    Timing readyTiming_;
    // The child at work, unreaped, so its pid cannot have been reused; 0
    // when there is none to kill.
    pid_t runningChild_ = 0;
    bool stopping_ = false;
    bool ended_ = false;
    std::thread worker_;
};
