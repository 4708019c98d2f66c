// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchProgress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Draws a single status line on stderr, each time over the last one, while a batch run finishes
// its photos. Finished updates the counts and passes on to Tick, which redraws only after the
// interval has gone by; the constructor and Finish draw without waiting for it. When stderr is no
// terminal, the counts go on but nothing is printed.
constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

// Rounds to the nearest second: 75.4 gives "1:15" and 3725 gives "1:02:05".
std::string Duration(double seconds) {
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

BatchProgress::BatchProgress(size_t total)
    : shown_(isatty(STDERR_FILENO) == 1), total_(total), start_(Clock::now()), lastDrawn_(start_) {
    if (shown_) Draw();
}

void BatchProgress::Finished(bool worked) {
    ++done_;
    if (worked) ++worked_;
    Tick();
}

void BatchProgress::Tick() {
    if (shown_ && Clock::now() - lastDrawn_ >= kRedrawInterval) Draw();
}

void BatchProgress::Clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
}

void BatchProgress::Finish() {
    if (!shown_) return;
    Draw();
    std::fputc('\n', stderr);
}

void BatchProgress::Draw() {
    lastDrawn_ = Clock::now();
    const double seconds = std::chrono::duration<double>(lastDrawn_ - start_).count();
    // Multiplying before dividing keeps the fraction: 7 of 20 gives 210 / 20, so 10 marks. An
    // empty run shows a full bar instead of dividing by zero.
    const int filled = total_ ? static_cast<int>(kBarWidth * done_ / total_) : kBarWidth;
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '-');
    std::string rate = "-- photos/s", left = "--:-- left";
    // Skipped photos take next to no time and would inflate the rate, so only worked ones count.
    // With 10 worked in 20 seconds, 5 left give "0:10 left".
    if (worked_ > 0 && seconds > 0) {
        const double perSecond = worked_ / seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f photos/s", perSecond);
        rate = text;
        left = (done_ == total_ ? Duration(seconds) + " in all" : Duration((total_ - done_) / perSecond) + " left");
    }
    // The closing escape clears what a longer earlier line left behind.
    std::fprintf(stderr, "\r%zu/%zu [%s] %s  %s\033[K", done_, total_, bar.c_str(), rate.c_str(), left.c_str());
    std::fflush(stderr);
}
