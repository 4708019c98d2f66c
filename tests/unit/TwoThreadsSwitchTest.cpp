// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide switch that keeps effects to the calling thread (batch
// workers turn it off), and that it leaves results unchanged.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "TwoThreads.h"

TEST(TwoThreadsSwitch, WithTheSwitchOffAllWorkRunsOnTheCallingThread) {
    for (const bool allowed : {true, false}) {
        AllowSecondThread(allowed);
        std::mutex guard;
        std::set<std::thread::id> threads;
        std::vector<int> rows(64, 0);
        RunOnTwoThreads(0, 64, kBytesWorthASecondThread, [&](uint32_t first, uint32_t end) {
            std::lock_guard<std::mutex> lock(guard);
            threads.insert(std::this_thread::get_id());
            for (uint32_t row = first; row < end; ++row) rows[row] += 1;
        });
        EXPECT_EQ(threads.size(), allowed ? 2u : 1u);
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
        EXPECT_EQ(rows, std::vector<int>(64, 1));  // every row once either way
    }
    AllowSecondThread(true);
}
