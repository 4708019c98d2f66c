// SPDX-License-Identifier: GPL-3.0-or-later
// LiveEffectCanvas.h - the main window's canvas while an effect window is
// open: each effect asked for is applied on a worker thread to a full-size
// copy of the working picture, and the result is shown as the view's
// override picture once ready.
//
// The worker always takes the newest effect asked for, skipping those that
// were superseded before it got to them; a result reaches the canvas only
// when it is newer than the one shown, so a fast series of changes keeps
// the canvas moving and ends on the last one.
//
// A new request also stops the effect under way (its stop flag), so that
// the newest starts at once, but only within kStopWindow of the canvas's
// last new picture (or of the worker setting off from idle): past that the
// effect under way is let finish. A slider dragged faster than the effect
// runs then still shows a new picture at least every kStopWindow plus one
// effect, instead of stopping every effect before it shows.
// The working picture itself is only read, once, at the first Show; the
// worker works from that copy.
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
    static constexpr std::chrono::milliseconds kStopWindow{100};

    // `refresh` rebuilds the view from ShownPicture and repaints it.
    LiveEffectCanvas(MainWindowState &state, std::function<void()> refresh,
                     std::chrono::steady_clock::duration stopWindow = kStopWindow);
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
    // When an effect was asked for, and how long it took, for the trace.
    struct Timing {
        Clock::time_point asked;
        Clock::duration effect{0};
    };

    void Work();
    // The worker's side: waits for the newest effect (false when ending),
    // hands a result over, and asks whether the canvas is ending.
    bool TakeNext(Effect &effect, uint64_t &number, Timing &timing);
    void Publish(Image &scratch, uint64_t number, const Timing &timing);
    bool Stopping();
    void TakeReady();
    void RaiseStopFlag();

    MainWindowState &state_;
    std::function<void()> refresh_;
    const Clock::duration stopWindow_;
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
    bool working_ = false;            // the worker has an effect in hand
    Clock::time_point lastProgress_;  // a result handed over, or the worker setting off from idle
    // Raised (atomically) when the effect under way is no longer wanted;
    // lowered when the worker takes the next one.
    int32_t stopFlag_ = 0;
    bool ended_ = false;
    std::thread worker_;
};
