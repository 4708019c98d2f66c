// SPDX-License-Identifier: GPL-3.0-or-later
// The live canvas's worker with effects that stand in for plug-ins: a
// newer setting within the stop window, or the window closing, stops the
// effect under way, whose result is then never shown; past the stop window
// the effect under way finishes and shows first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "LiveEffectCanvas.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Raised(const int32_t *stop) { return __atomic_load_n(stop, __ATOMIC_RELAXED) != 0; }

// Works until asked to stop (or, should nobody ask, for 20 s), then gives up.
LiveCanvas::Effect WorkUntilStopped(std::atomic<bool> &started, std::atomic<bool> &sawStop) {
    return [&started, &sawStop](Image &, const int32_t *stop) {
        started = true;
        const Clock::time_point deadline = Clock::now() + 20s;
        while (!Raised(stop) && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        sawStop = Raised(stop);
        return false;
    };
}

// Works until `release` (then fills the picture with `value`) or until
// asked to stop (then gives up), for at most 20 s.
LiveCanvas::Effect WorkUntilReleased(const std::atomic<bool> &release, uint8_t value, std::atomic<bool> &started,
                                     std::atomic<bool> &sawStop) {
    return [&release, value, &started, &sawStop](Image &picture, const int32_t *stop) {
        started = true;
        const Clock::time_point deadline = Clock::now() + 20s;
        while (!release && !Raised(stop) && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        sawStop = Raised(stop);
        if (sawStop) return false;
        std::memset(picture.Pixels(), value, picture.ByteCount());
        return true;
    };
}

LiveCanvas::Effect Fill(uint8_t value) {
    return [value](Image &picture, const int32_t *) {
        std::memset(picture.Pixels(), value, picture.ByteCount());
        return true;
    };
}

// Runs the main thread's events (where results are taken) until `done`.
void ProcessEventsUntil(const std::function<bool()> &done) {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (!done() && Clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
}

void WaitFor(const std::atomic<bool> &flag) {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (!flag && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
}

class LiveEffectCanvasTest : public testing::Test {
protected:
    void SetUp() override {
        state_.working.Create(8, 6);
        std::memset(state_.working.Pixels(), 0x40, state_.working.ByteCount());
    }

    // What each refresh showed: the first byte of the live picture.
    std::function<void()> NoteShown() {
        return [this] {
            if (state_.overridePicture) shownValues_.push_back(state_.overridePicture->Pixels()[0]);
            ++refreshes_;
        };
    }

    static constexpr std::chrono::hours kLongStopWindow{1};

    MainWindowState state_;
    int refreshes_ = 0;
    std::vector<int> shownValues_;
    std::atomic<bool> started_{false}, sawStop_{false};
};

TEST_F(LiveEffectCanvasTest, ANewerSettingStopsTheOneUnderWayWhoseResultIsNeverShown) {
    LiveEffectCanvas canvas(state_, NoteShown(), kLongStopWindow);
    canvas.Show(WorkUntilStopped(started_, sawStop_));
    WaitFor(started_);
    canvas.Show(Fill(200));
    ProcessEventsUntil([&] { return canvas.ShownNumber() == 2; });
    EXPECT_TRUE(sawStop_);
    ASSERT_EQ(canvas.ShownNumber(), 2u);
    EXPECT_EQ(shownValues_, std::vector<int>{200});
    const Image &shown = *state_.overridePicture;
    EXPECT_TRUE(std::all_of(shown.Pixels(), shown.Pixels() + shown.ByteCount(), [](uint8_t b) { return b == 200; }));
    canvas.End(false);
    EXPECT_EQ(state_.overridePicture, nullptr);
}

// A slider dragged faster than the effect runs: past the stop window the
// canvas lets the effect under way show before it takes the newest.
TEST_F(LiveEffectCanvasTest, PastTheStopWindowTheEffectUnderWayFinishesAndShowsFirst) {
    std::atomic<bool> releaseFirst{false}, releaseSecond{false}, secondStarted{false}, secondSawStop{false};
    LiveEffectCanvas canvas(state_, NoteShown(), std::chrono::milliseconds(0));
    canvas.Show(WorkUntilReleased(releaseFirst, 100, started_, sawStop_));
    WaitFor(started_);
    canvas.Show(WorkUntilReleased(releaseSecond, 200, secondStarted, secondSawStop));
    releaseFirst = true;
    ProcessEventsUntil([&] { return canvas.ShownNumber() == 1; });
    releaseSecond = true;
    ProcessEventsUntil([&] { return canvas.ShownNumber() == 2; });
    EXPECT_FALSE(sawStop_);
    EXPECT_EQ(shownValues_, (std::vector<int>{100, 200}));
    canvas.End(false);
}

TEST_F(LiveEffectCanvasTest, ClosingTheWindowStopsTheEffectUnderWay) {
    LiveEffectCanvas canvas(state_, NoteShown(), std::chrono::milliseconds(0));
    canvas.Show(WorkUntilStopped(started_, sawStop_));
    WaitFor(started_);
    canvas.End(false);
    EXPECT_TRUE(sawStop_);
    EXPECT_EQ(canvas.ShownNumber(), 0u);
    EXPECT_EQ(refreshes_, 0);
    EXPECT_EQ(state_.overridePicture, nullptr);
}

}  // namespace
