// SPDX-License-Identifier: GPL-3.0-or-later
// The speed suite: times everything on a 24-megapixel picture, then prints
// one table (see README.md). Google Benchmark's own flags work as usual,
// e.g. --benchmark_filter=Region to time only the routines.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSuites.h"
#include "BenchTable.h"

namespace {

// Collects every median for the table while printing as usual.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                RecordMedian(run.run_name.function_name, run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char **argv) {
    // Before the big pictures exist, so that the child starts small.
    const std::string peak = MeasureEmbossPeakMemory();
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    const char *folder = mkdtemp(pattern);
    if (!folder) return 1;

    RegisterRoutineBenchmarks();
    RegisterPluginBenchmarks();
    RegisterPhotoBenchmarks(folder);

    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    AddTableNote(peak);
    for (const std::string &line : MeasureUndo()) AddTableNote(line);
    PrintTable();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
