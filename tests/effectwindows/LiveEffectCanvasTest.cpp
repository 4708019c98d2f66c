// SPDX-License-Identifier: GPL-3.0-or-later
// The live canvas on its own, with effects that misbehave as a plug-in
// may: one that never returns is stopped as soon as a newer setting comes,
// one that crashes leaves the program running, and no child process
// outlives the canvas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "LiveEffectCanvas.h"
#include "MainWindowView.h"
#include "TestSupport.h"

namespace {

// Handles events (the canvas's results arrive as events) until `done`
// holds; false after `seconds`.
bool HandleEventsUntil(const std::function<bool()> &done, int seconds = 10) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool SamePicture(const Image &a, const Image &b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (uint32_t y = 0; y < a.Height(); ++y)
        for (uint32_t x = 0; x < a.Width(); ++x)
            if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    return true;
}

// The child processes of this process (of all its threads), alive or not
// yet reaped.
int ChildProcessCount() {
    int count = 0;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        std::string pid;
        while (children >> pid) ++count;
    }
    return count;
}

// Adds `amount` to every byte, as the quick effect the canvas should end on.
LiveCanvas::Effect Adding(int amount) {
    return [amount](Image &picture) {
        for (size_t i = 0; i < picture.ByteCount(); ++i) picture.Pixels()[i] += static_cast<uint8_t>(amount);
    };
}

Image WithAdded(const Image &picture, int amount) {
    Image result;
    result.CopyFrom(picture);
    Adding(amount)(result);
    return result;
}

class LiveEffectCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.working = MakeRandomImage(61, 37, 5);
        childrenBefore = ChildProcessCount();
    }

    // An effect that says it has started by creating `marker`, then runs
    // `rest`.
    LiveCanvas::Effect Announcing(const std::string &name, std::function<void()> rest) {
        const std::string marker = folder.File(name);
        return [marker, rest](Image &) {
            std::ofstream(marker).put('1');
            rest();
        };
    }
    bool Started(const std::string &name) {
        const std::string marker = folder.File(name);
        return HandleEventsUntil([&] { return std::filesystem::exists(marker); });
    }
    bool Shows(const LiveEffectCanvas &canvas, uint64_t number, const Image &expected) {
        return HandleEventsUntil([&] { return canvas.ShownNumber() == number; }) &&
               SamePicture(ShownPicture(state), expected);
    }

    TempFolder folder;
    MainWindowState state;
    int refreshes = 0;
    int childrenBefore = 0;
};

}  // namespace

// Without the kill the canvas would wait for the first effect for ever:
// the newer one would never show and End would never return.
TEST_F(LiveEffectCanvasTest, NewerEffectStopsOneThatNeverReturns) {
    LiveEffectCanvas canvas(state, [this] { ++refreshes; });
    canvas.Show(Announcing("endless", [] {
        for (;;) pause();
    }));
    ASSERT_TRUE(Started("endless"));
    canvas.Show(Adding(9));
    EXPECT_TRUE(Shows(canvas, 2, WithAdded(state.working, 9)));
    EXPECT_EQ(refreshes, 1);
    canvas.End(false);
    EXPECT_EQ(state.overridePicture, nullptr);
    EXPECT_EQ(ChildProcessCount(), childrenBefore);
}

// Closing the window while an effect is under way stops it: End returns,
// and no child is left behind.
TEST_F(LiveEffectCanvasTest, EndStopsAnEffectUnderWay) {
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        const std::string name = confirmed ? "endless-ok" : "endless-cancel";
        LiveEffectCanvas canvas(state, [this] { ++refreshes; });
        canvas.Show(Announcing(name, [] {
            for (;;) pause();
        }));
        ASSERT_TRUE(Started(name));
        canvas.End(confirmed);
        EXPECT_EQ(ChildProcessCount(), childrenBefore);
        EXPECT_EQ(canvas.ShownNumber(), 0u);
    }
    EXPECT_EQ(refreshes, 0);
}

// An effect that dies (a crashing plug-in) shows nothing and leaves this
// process running; the next setting shows as usual.
TEST_F(LiveEffectCanvasTest, EffectThatDiesShowsNothingAndTheNextShows) {
    const struct {
        const char *what;
        std::function<void()> death;
    } cases[] = {
        {"a segmentation fault", [] { std::raise(SIGSEGV); }},
        {"an abort", [] { std::abort(); }},
        {"an exit with an error", [] { _exit(3); }},
    };
    int amount = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "dying" + std::to_string(++amount);
        LiveEffectCanvas canvas(state, [this] { ++refreshes; });
        canvas.Show(Announcing(name, c.death));
        ASSERT_TRUE(Started(name));
        // Reaped, and nothing shown for it.
        EXPECT_TRUE(HandleEventsUntil([&] { return ChildProcessCount() == childrenBefore; }));
        EXPECT_EQ(canvas.ShownNumber(), 0u);
        canvas.Show(Adding(amount));
        EXPECT_TRUE(Shows(canvas, 2, WithAdded(state.working, amount)));
        canvas.End(true);
    }
}

// Settings that come faster than the effect: the canvas ends on the last,
// whatever it showed on the way.
TEST_F(LiveEffectCanvasTest, FastSeriesEndsOnTheLastSetting) {
    LiveEffectCanvas canvas(state, [this] { ++refreshes; });
    constexpr int kSettings = 40;
    for (int setting = 1; setting <= kSettings; ++setting) {
        canvas.Show([setting](Image &picture) {
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            Adding(setting)(picture);
        });
        if (setting % 4 == 0) QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(setting % 3));
    }
    EXPECT_TRUE(Shows(canvas, kSettings, WithAdded(state.working, kSettings)));
    EXPECT_GE(refreshes, 1);
    canvas.End(false);
    EXPECT_EQ(ChildProcessCount(), childrenBefore);
}
