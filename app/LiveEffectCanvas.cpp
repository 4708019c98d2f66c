// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveEffectCanvas.h"

#include <QMetaObject>
#include <utility>

#include "LatencyTrace.h"

LiveEffectCanvas::LiveEffectCanvas(MainWindowState &state, std::function<void()> refresh,
                                   Clock::duration stopWindow)
    : state_(state), refresh_(std::move(refresh)), stopWindow_(stopWindow) {}

LiveEffectCanvas::~LiveEffectCanvas() { End(false); }

void LiveEffectCanvas::Show(Effect effect) {
    if (ended_) return;
    if (!worker_.joinable()) {
        // Without a copy there is nothing to show: the canvas stays as it is.
        if (!source_.CopyFrom(state_.working)) return;
        worker_ = std::thread([this] { Work(); });
    }
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(effect);
        pendingAsked_ = Clock::now();
        ++askedNumber_;
        if (!working_) lastProgress_ = pendingAsked_;
        if (pendingAsked_ - lastProgress_ < stopWindow_) RaiseStopFlag();
    }
    wake_.notify_one();
}

void LiveEffectCanvas::End(bool confirmed) {
    if (ended_) return;
    ended_ = true;
    if (worker_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            RaiseStopFlag();
        }
        wake_.notify_one();
        worker_.join();
    }
    // A result posted but not yet taken is dropped with the receiver's
    // queue when this object goes; from here the canvas no longer needs it.
    state_.overridePicture = nullptr;
    // Confirmed, the live result stays on screen until the caller has
    // changed the working picture and refreshes.
    if (!confirmed && shownNumber_ != 0) refresh_();
}

void LiveEffectCanvas::Work() {
    Image scratch;
    bool holdsPhoto = false;  // scratch is an untouched copy of the photo
    for (;;) {
        Effect effect;
        uint64_t number = 0;
        Timing timing;
        if (!TakeNext(effect, number, timing)) return;
        if (!holdsPhoto && !scratch.CopyFrom(source_)) continue;  // out of memory: this one is not shown
        holdsPhoto = false;
        const Clock::time_point start = Clock::now();
        if (!effect(scratch, &stopFlag_)) continue;  // gave up for a newer one
        timing.effect = Clock::now() - start;
        Publish(scratch, number, timing);
        // The next effect starts from a copy of the photo, made right away.
        // The three pictures that go round (scratch, ready, shown) are fresh
        // memory the first times, and a 24-megapixel copy into fresh memory
        // takes about a tenth of a second: better before the next setting
        // than after it. CopyFrom keeps a picture's memory once it fits.
        if (!Stopping()) holdsPhoto = scratch.CopyFrom(source_);
    }
}

bool LiveEffectCanvas::TakeNext(Effect &effect, uint64_t &number, Timing &timing) {
    std::unique_lock lock(mutex_);
    working_ = false;
    wake_.wait(lock, [this] { return stopping_ || askedNumber_ > takenNumber_; });
    if (stopping_) return false;
    working_ = true;
    effect = std::move(pending_);
    timing.asked = pendingAsked_;
    number = takenNumber_ = askedNumber_;
    __atomic_store_n(&stopFlag_, 0, __ATOMIC_RELAXED);
    return true;
}

// Hands the result over unless a newer one is ready already; `scratch`
// then holds the memory of the one it replaced.
void LiveEffectCanvas::Publish(Image &scratch, uint64_t number, const Timing &timing) {
    {
        const std::lock_guard lock(mutex_);
        if (number <= readyNumber_) return;
        std::swap(ready_, scratch);
        readyNumber_ = number;
        readyTiming_ = timing;
        lastProgress_ = Clock::now();
    }
    QMetaObject::invokeMethod(
        &receiver_, [this] { TakeReady(); }, Qt::QueuedConnection);
}

bool LiveEffectCanvas::Stopping() {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

// Called with the mutex held, so that the worker lowers the flag only for
// the effect it takes next.
void LiveEffectCanvas::RaiseStopFlag() { __atomic_store_n(&stopFlag_, 1, __ATOMIC_RELAXED); }

void LiveEffectCanvas::TakeReady() {
    if (ended_) return;
    {
        const std::lock_guard lock(mutex_);
        if (readyNumber_ <= shownNumber_) return;
        std::swap(shown_, ready_);
        shownNumber_ = readyNumber_;
        shownTiming_ = readyTiming_;
    }
    state_.overridePicture = &shown_;
    refresh_();
    using Milliseconds = std::chrono::duration<double, std::milli>;
    LatencyTrace::ReportLiveCanvas(Milliseconds(Clock::now() - shownTiming_.asked).count(),
                                   Milliseconds(shownTiming_.effect).count());
}
