// SPDX-License-Identifier: GPL-3.0-or-later
// The batch's worker processes: every index reported once, with what its
// work and its finish said, however many workers and however often they are
// replaced; a worker that crashes fails only the index it was working on,
// and the index it was still finishing is worked on again.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "BatchWorkers.h"
#include "TestSupport.h"

namespace {

struct Report {
    int times = 0;
    WorkResult result;
};

std::map<size_t, Report> RunAll(size_t count, unsigned jobs, const WorkFunction &work, const FreshFunction &fresh) {
    std::map<size_t, Report> reports;
    RunInWorkers(
        count, jobs, work, fresh,
        [&](size_t index, const WorkResult &result) {
            ++reports[index].times;
            reports[index].result = result;
        },
        [] {});
    return reports;
}

TEST(BatchWorkers, EveryIndexIsReportedOnceWithWhatItsWorkAndFinishSaid) {
    // Index % 3: 0 fails in its work, 1 in its finish, 2 succeeds.
    const WorkFunction work = [](size_t index, std::string &error, FinishFunction &finish) {
        if (index % 3 == 0) {
            error = "work " + std::to_string(index);
            return false;
        }
        finish = [index](std::string &finishError) {
            if (index % 3 == 2) return true;
            finishError = "finish " + std::to_string(index);
            return false;
        };
        return true;
    };
    struct Case {
        unsigned jobs;
        unsigned photosBeforeReplacing;  // 0: never replaced (but after kPhotosPerWorker)
    };
    for (const Case &c : {Case{1, 0}, Case{3, 0}, Case{2, 4}}) {
        SCOPED_TRACE("jobs " + std::to_string(c.jobs) + ", replaced after " + std::to_string(c.photosBeforeReplacing));
        unsigned done = 0;  // each worker counts in its own copy
        const FreshFunction fresh = [&] { return c.photosBeforeReplacing == 0 || ++done % c.photosBeforeReplacing; };
        const size_t count = 2 * kPhotosPerWorker + 7;
        const std::map<size_t, Report> reports = RunAll(count, c.jobs, work, fresh);
        ASSERT_EQ(reports.size(), count);
        for (const auto &[index, report] : reports) {
            EXPECT_EQ(report.times, 1) << index;
            EXPECT_EQ(report.result.succeeded, index % 3 == 2) << index;
            const std::string expected = index % 3 == 0   ? "work " + std::to_string(index)
                                         : index % 3 == 1 ? "finish " + std::to_string(index)
                                                          : "";
            EXPECT_EQ(report.result.message, expected) << index;
        }
    }
}

TEST(BatchWorkers, ACrashFailsItsIndexAndTheIndexStillFinishingIsWorkedOnAgain) {
    // One worker: index 0's finish is still waiting when index 1 crashes
    // the worker. The first try of index 0 leaves a mark, so that its
    // second try finishes at once.
    TempFolder folder;
    const std::string mark = folder.File("tried");
    const WorkFunction work = [&](size_t index, std::string &, FinishFunction &finish) {
        if (index == 1) raise(SIGKILL);
        const bool again = std::filesystem::exists(mark);
        std::ofstream(mark) << "";
        finish = [index, again](std::string &) {
            if (index == 0 && !again) std::this_thread::sleep_for(std::chrono::seconds(30));
            return true;
        };
        return true;
    };
    const std::map<size_t, Report> reports = RunAll(3, 1, work, [] { return true; });
    ASSERT_EQ(reports.size(), 3u);
    for (const auto &[index, report] : reports) EXPECT_EQ(report.times, 1) << index;
    EXPECT_FALSE(reports.at(1).result.succeeded);
    EXPECT_NE(reports.at(1).result.message.find("signal 9"), std::string::npos) << reports.at(1).result.message;
    EXPECT_TRUE(reports.at(0).result.succeeded);
    EXPECT_TRUE(reports.at(2).result.succeeded);
    EXPECT_LT(reports.at(0).result.milliseconds, 30000);
}

}  // namespace
