// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli batch [OPTIONS] --out DIR INPUT...: a chain of steps over
// many photos, in parallel worker processes (see BatchWorkers.h), resumable
// and splittable into shards for other machines.
#include <malloc.h>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "BatchPlan.h"
#include "BatchProgress.h"
#include "BatchSteps.h"
#include "BatchWorkers.h"
#include "Commands.h"
#include "MappedMemory.h"
#include "PendingFile.h"
#include "PhotoOptions.h"
#include "TwoThreads.h"

namespace {

struct BatchOptions {
    std::vector<std::string> steps;
    BatchInputs inputs;
    std::optional<std::string> jobsText, shardText, outFolder;
    bool skipExisting = false, json = false;
};

enum class Outcome { Done, Skipped, Failed };

// What happens to the photos as they finish: the JSON lines, the failure
// lines, the progress line and the counts for the summary.
class BatchReport {
public:
    BatchReport(size_t total, bool json) : progress_(total), json_(json) {}

    void Record(const BatchItem &item, Outcome outcome, const std::string &message, long long milliseconds) {
        if (json_) PrintJsonLine(item, outcome, message, milliseconds);
        if (outcome == Outcome::Failed) {
            // Messages of reading and writing name the file already.
            const std::string line =
                message.find(item.input) == std::string::npos ? item.input + ": " + message : message;
            failures_.push_back(line);
            progress_.Clear();
            std::fprintf(stderr, "velmora-cli: %s\n", line.c_str());
        }
        if (outcome == Outcome::Skipped) ++skipped_;
        progress_.Finished(outcome == Outcome::Done);
    }
    void Tick() { progress_.Tick(); }

    // The summary on stderr; the exit status.
    int Finish(size_t total) {
        progress_.Finish();
        if (!failures_.empty()) {
            std::fprintf(stderr, "velmora-cli: %zu of %zu photos failed:\n", failures_.size(), total);
            for (const std::string &failure : failures_) std::fprintf(stderr, "  %s\n", failure.c_str());
            return kExitFailure;
        }
        if (progress_.Shown())
            std::fprintf(stderr, "velmora-cli: %zu photos done (%zu already there)\n", total, skipped_);
        return kExitSuccess;
    }

private:
    static void PrintJsonLine(const BatchItem &item, Outcome outcome, const std::string &message,
                              long long milliseconds) {
        static const char *const kStatus[] = {"done", "skipped", "failed"};
        nlohmann::ordered_json line = {{"input", item.input},
                                       {"output", item.output},
                                       {"status", kStatus[static_cast<int>(outcome)]},
                                       {"milliseconds", milliseconds}};
        if (outcome == Outcome::Failed) line["error"] = message;
        // File names need not be UTF-8: invalid bytes become U+FFFD.
        std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
        std::fflush(stdout);
    }

    BatchProgress progress_;
    bool json_;
    size_t skipped_ = 0;
    std::vector<std::string> failures_;
};

bool ParseSteps(const std::vector<std::string> &texts, std::vector<BatchStep> &steps, std::string &error) {
    for (const std::string &text : texts) {
        std::optional<BatchStep> step = ParseBatchStep(text, error);
        if (!step) return false;
        steps.push_back(std::move(*step));
    }
    return true;
}

// Syncs each folder a photo was saved into, and those between it and the
// output folder (made for the photos of sub-folders), each once.
void SyncOutputFolders(const std::set<std::filesystem::path> &savedInto, const std::filesystem::path &outFolder) {
    std::filesystem::path top = outFolder.lexically_normal();
    if (!top.has_filename()) top = top.parent_path();  // "out/" names "out"
    std::set<std::filesystem::path> folders;
    for (const std::filesystem::path &savedFolder : savedInto) {
        std::filesystem::path folder = savedFolder.lexically_normal();
        if (!folder.has_filename()) folder = folder.parent_path();
        for (; folder.native().size() >= top.native().size(); folder = folder.parent_path()) {
            folders.insert(folder);
            if (folder == top || !folder.has_parent_path()) break;
        }
    }
    for (const std::filesystem::path &folder : folders) SyncFolder(folder.string());
}

// Puts a photo's written file in its place, on the disk before it takes
// its name; the names reach the disk with their folders, synced once at
// the end of the run (SyncOutputFolders).
bool PutInPlace(PendingFile &file, const std::string &output, std::string &error) {
    if (file.Commit(error, false)) return true;
    error = "cannot write " + output + ": " + error;
    return false;
}

// The workers make the same few pictures for every photo. Small ones come
// from a heap that keeps what is freed, instead of fresh pages that the
// kernel must hand out and clear each time: for photos of a few hundred
// thousand pixels that is about a fifth of the processor time. Call while
// the process runs a single thread (the environment is not guarded).
void KeepSmallPicturesOnTheHeap() {
    setenv(mapped_memory::kSmallBlocksOnHeapVariable, "1", 1);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(mapped_memory::kHugePage));
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

int RunBatch(BatchOptions &options) {
    if (options.steps.empty()) return Fail("batch needs at least one --step", kExitUsage);
    if (!options.outFolder) return Fail("batch needs --out DIR", kExitUsage);
    if (options.inputs.paths.empty() && !options.inputs.listFile)
        return Fail("batch needs INPUT files or folders, or --from-list FILE", kExitUsage);
    std::optional<uint32_t> jobs = AvailableProcessors();
    if (options.jobsText && (!(jobs = ParseUInt32(*options.jobsText)) || *jobs == 0))
        return Fail("--jobs needs a whole number from 1", kExitUsage);
    std::optional<Shard> shard = Shard{};
    if (options.shardText && !(shard = ParseShard(*options.shardText)))
        return Fail("--shard needs I/N with 0 <= I < N, such as 0/4", kExitUsage);

    std::string error;
    std::vector<BatchStep> steps;
    if (!ParseSteps(options.steps, steps, error)) return Fail(error, kExitUsage);
    options.inputs.outFolder = *options.outFolder;
    std::vector<BatchItem> all;
    if (!PlanBatch(options.inputs, all, error)) return Fail(error, kExitUsage);
    const std::vector<BatchItem> items = TakeShard(all, *shard);
    std::error_code failure;
    std::filesystem::create_directories(*options.outFolder, failure);
    if (failure) return Fail("cannot make the folder " + *options.outFolder + ": " + failure.message());

    // Each worker has a processor; effects must not start threads on top.
    AllowSecondThread(false);
    KeepSmallPicturesOnTheHeap();
    BatchReport report(items.size(), options.json);
    std::vector<size_t> toRun;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].problem.empty())
            report.Record(items[i], Outcome::Failed, items[i].problem, 0);
        else if (options.skipExisting && std::filesystem::exists(items[i].output, failure))
            report.Record(items[i], Outcome::Skipped, "", 0);
        else
            toRun.push_back(i);
    }
    toRun = LargestFirst(items, std::move(toRun));
    std::set<std::filesystem::path> savedInto;
    RunInWorkers(
        toRun.size(), *jobs,
        [&](size_t index, std::string &workError, FinishFunction &finish) {
            const BatchItem &item = items[toRun[index]];
            BeginCollectingMessages();
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(item.output).parent_path(), ignored);
            auto file = std::make_shared<PendingFile>();
            if (!RunBatchSteps(steps, item.input, item.output, *file, workError)) {
                workError = FailureLine(workError);
                return false;
            }
            finish = [file, output = item.output](std::string &error) { return PutInPlace(*file, output, error); };
            return true;
        },
        [&] { return !StepsLeftAPluginLoaded(steps); },
        [&](size_t index, const WorkResult &result) {
            const BatchItem &item = items[toRun[index]];
            report.Record(item, result.succeeded ? Outcome::Done : Outcome::Failed, result.message,
                          result.milliseconds);
            if (result.succeeded) savedInto.insert(std::filesystem::path(item.output).parent_path());
        },
        [&] { report.Tick(); });
    SyncOutputFolders(savedInto, *options.outFolder);
    return report.Finish(items.size());
}

constexpr const char *kStepHelp =
    "a step, applied in the order given: PLUGIN or PLUGIN=N (a plug-in by caption or Category/Caption, with "
    "its setting), quick:enhance|age|brighten|darken, turn:left|right, fade:T (towards the photo as loaded)";

}  // namespace

void AddBatchCommand(CLI::App &program, int &status) {
    auto options = std::make_shared<BatchOptions>();
    CLI::App *command =
        program.add_subcommand("batch", "Applies a chain of steps to many photos: batch [OPTIONS] --out DIR INPUT...");
    command->add_option("INPUT", options->inputs.paths, "photos, or folders of photos")->type_name("");
    command->add_option("--step", options->steps, kStepHelp)->type_name("STEP")->allow_extra_args(false);
    command->add_option("--out", options->outFolder, "the folder the results go into, keeping relative paths")
        ->type_name("DIR");
    command->add_flag("-r,--recursive", options->inputs.recursive, "take the photos of sub-folders too");
    command->add_option("--from-list", options->inputs.listFile, "take inputs from a file, one a line (- for stdin)")
        ->type_name("FILE");
    command->add_option("--suffix", options->inputs.suffix, "added to each output's name before the extension")
        ->type_name("S");
    command->add_option("--format", options->inputs.format, "the outputs' file format (default: the input's)")
        ->type_name("EXT");
    command->add_option("--jobs", options->jobsText, "photos worked on at once (default: the number of processors)")
        ->type_name("N");
    command->add_flag("--skip-existing", options->skipExisting, "leave photos whose output is already there");
    command->add_flag("--json", options->json,
                      "one JSON line per photo on stdout: input, output, status, milliseconds");
    command->add_option("--shard", options->shardText, "work only on the I-th of N shares of the sorted inputs")
        ->type_name("I/N");
    command->footer(
        "Each output is what the one-step commands give run one after another on its photo; a turn turns the\n"
        "photo as loaded too, as the program does. A photo that cannot be read or written is reported and the\n"
        "others go on; the exit status is 1 when any failed. Outputs appear whole or not at all, so\n"
        "--skip-existing resumes an interrupted run. Shards 0/N to N-1/N together make exactly one full run.");
    AddPhotoOptions(*command);
    command->callback([options, &status] { status = RunBatch(*options); });
}
