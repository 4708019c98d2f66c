// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveEffectCanvas.h"

#include <QMetaObject>
#include <utility>

#include "LatencyTrace.h"

LiveEffectCanvas::LiveEffectCanvas(MainWindowState &state, std::function<void()> refresh)
    : state_(state), refresh_(std::move(refresh)) {}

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
    for (;;) {
        Effect effect;
        uint64_t number = 0;
        Timing timing;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || askedNumber_ > takenNumber_; });
            if (stopping_) return;
            effect = std::move(pending_);
            timing.asked = pendingAsked_;
            number = takenNumber_ = askedNumber_;
        }
        // The copy goes into the scratch picture's own memory once it has the
        // photo's shape, so after the first effect nothing fresh is taken.
        if (!scratch.CopyFrom(source_)) continue;  // out of memory: this one is not shown
        const Clock::time_point start = Clock::now();
        effect(scratch);
        timing.effect = Clock::now() - start;
        {
            const std::lock_guard lock(mutex_);
            if (number <= readyNumber_) continue;
            std::swap(ready_, scratch);
            readyNumber_ = number;
            readyTiming_ = timing;
        }
        QMetaObject::invokeMethod(
            &receiver_, [this] { TakeReady(); }, Qt::QueuedConnection);
    }
}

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
