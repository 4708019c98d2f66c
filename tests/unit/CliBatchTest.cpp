// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli batch: the same bytes as one-step commands whatever the
// number of jobs, shards that cover the inputs once, failures and crashes
// that do not stop the others, resuming after a killed run, progress only on
// a terminal, and JSON lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "TestSupport.h"

// Starts velmora-cli batch as a child process on small folders of photos and checks its exit
// status, its two output streams and the files it writes. RunBatchCli launches the program and
// collects the text, JsonLines and FilesUnder turn results into values that can be compared, and
// ChainBySingleCalls makes the reference from one-step commands. The fixture gives a test its own
// input and output folders, and a test adds further files before it starts a run. Status 0 means
// that no photo failed, 1 that some did, and 2 that the command line was refused. The environment
// declared here is handed on to the children.
extern char **environ;

namespace fs = std::filesystem;

namespace {

// The status is the exit code, or -1 if the program could not be started or was ended by a signal,
// so neither can pass for one of the codes 0, 1 and 2.
struct CliRun {
    int status;
    std::string out, errors;
};

// Runs velmora-cli (not through a shell) with stdin from `input` ("" for
// /dev/null), gathering stdout and stderr.
CliRun RunBatchCli(std::vector<std::string> arguments, const std::string &input = "") {
    TempFolder folder;
    // Files rather than pipes: a child with much to say would block on a full pipe while this
    // process sits in waitpid.
    const std::string outFile = folder.File("out"), errorFile = folder.File("errors");
    arguments.insert(arguments.begin(), VELMORA_CLI);
    std::vector<char *> argv;
    // The pointers lead into the strings of `arguments`, so the vector must not change from here
    // until the spawn; the program name went in first for that reason.
    for (std::string &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
    // With a plain file as stdout and stderr the child has no terminal there, which is why runs
    // made this way show no progress line.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // This start value matters when the spawn fails: on Linux WIFEXITED takes -1 as not exited,
    // and the result becomes -1. A start value of 0 would read as success.
    int status = -1;
    if (posix_spawn(&child, VELMORA_CLI, &actions, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    const std::vector<uint8_t> out = ReadFileBytes(outFile), errors = ReadFileBytes(errorFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(out.begin(), out.end()),
            std::string(errors.begin(), errors.end())};
}

std::vector<nlohmann::json> JsonLines(const std::string &out) {
    // parse throws on anything that is not JSON, so a stray message on stdout fails the test that
    // reads the lines.
    std::vector<nlohmann::json> lines;
    std::istringstream stream(out);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Every ordinary file under the folder, by path inside it.
std::map<std::string, std::vector<uint8_t>> FilesUnder(const std::string &folder) {
    // Paths are relative so that runs into different folders compare equal, and the sorted map
    // removes the unspecified order in which a directory is listed.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFileBytes(entry.path());
    return files;
}

// Counts line ends, so a message without a final newline counts as 0 lines, not 1.
size_t LineCount(const std::string &text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// Has one step of each kind: a plug-in with and without a setting, a quick effect, a turn and a
// fade. ChainBySingleCalls spells out the same steps by hand, so the two must be changed together.
const std::vector<std::string> kChain = {"Contrast=60", "Noise=40", "Sharpen", "quick:age", "turn:left", "fade:0.7"};

// Puts the option before each step: {"Invert", "Soften"} becomes --step Invert --step Soften.
std::vector<std::string> StepOptions(const std::vector<std::string> &chain) {
    std::vector<std::string> options;
    for (const std::string &step : chain) options.insert(options.end(), {"--step", step});
    return options;
}

// What the one-step commands give for the chain above, run one after another.
std::vector<uint8_t> ChainBySingleCalls(const std::string &photo, const TempFolder &work) {
    const auto file = [&](const std::string &name) { return work.File(name); };
    // The fade mixes the result with the photo as it was loaded. By then the chain has turned its
    // picture, 37 x 23 to 23 x 37 for a.png, so the loaded photo is turned as well before the two
    // can be laid over each other. The steps in between are saved as PNG, which loses nothing.
    const std::vector<std::vector<std::string>> calls = {
        {"apply", "Contrast", photo, file("1.png"), "--amount", "60"},
        {"apply", "Noise", file("1.png"), file("2.png"), "--amount", "40"},
        {"apply", "Sharpen", file("2.png"), file("3.png")},
        {"quick", "age", file("3.png"), file("4.png")},
        {"turn", "left", file("4.png"), file("5.png")},
        {"turn", "left", photo, file("loaded-turned.png")},
        {"fade", "--factor", "0.7", file("5.png"), file("loaded-turned.png"), file("6.png")},
    };
    for (const auto &call : calls) {
        std::string errors;
        EXPECT_EQ(RunCli(call, &errors), 0) << call[0] << ": " << errors;
    }
    return ReadFileBytes(file("6.png"));
}

class CliBatch : public ::testing::Test {
protected:
    // A few small photos: two at the top, one in a sub-folder.
    void SetUp() override {
        fs::create_directories(in.File("sub"));
        ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(37, 23, 5), in.File("a.png")));
        CopyFile(TestDataPath("chelsea.png"), in.File("b.png"));
        ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(64, 48, 9), in.File("sub/c.png")));
    }

    TempFolder in, out;
};

}  // namespace

TEST_F(CliBatch, EveryOutputEqualsTheOneStepCommandsWhateverTheJobs) {
    std::map<std::string, std::vector<uint8_t>> expected;
    for (const std::string name : {"a.png", "b.png", "sub/c.png"}) {
        // A new folder for each photo, because ChainBySingleCalls uses the same file names, 1.png
        // to 6.png, on every call.
        TempFolder work;
        expected[name] = ChainBySingleCalls(in.File(name), work);
    }
    for (const char *jobs : {"1", "3"}) {
        TempFolder results;
        std::vector<std::string> arguments = {"batch", "-r", "--jobs", jobs, "--out", results.Path(), in.Path()};
        const std::vector<std::string> steps = StepOptions(kChain);
        arguments.insert(arguments.end(), steps.begin(), steps.end());
        const CliRun run = RunBatchCli(arguments);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, "");  // no progress line off a terminal, nothing to report
        // Compares names as well as bytes, so a missing output or an extra file left in the folder
        // fails too.
        EXPECT_EQ(FilesUnder(results.Path()), expected) << jobs << " jobs";
    }
}

TEST_F(CliBatch, OutputsKeepRelativePathsWithSuffixAndFormat) {
    const std::string list = out.File("list.txt");
    {
        // The block closes the stream, which writes the list out to disk before a child opens it.
        std::ofstream text(list);
        text << in.File("sub/c.png") << "\n";  // absolute: its name only
    }
    // `input` names the file the child gets as stdin; it matters for the case where --from-list is
    // given "-".
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
        std::set<std::string> outputs;
    } cases[] = {
        {{in.Path()}, "", {"a.png", "b.png"}},  // no -r: the top folder only
        {{"-r", in.Path()}, "", {"a.png", "b.png", "sub/c.png"}},
        {{"-r", "--suffix", "-aged", "--format", "bmp", in.Path()}, "", {"a-aged.bmp", "b-aged.bmp", "sub/c-aged.bmp"}},
        {{in.File("sub/c.png"), in.File("a.png")}, "", {"a.png", "c.png"}},
        {{"--from-list", list}, "", {"c.png"}},
        {{"--from-list", "-"}, list, {"c.png"}},
    };
    for (const Case &c : cases) {
        TempFolder results;
        // Results go into a folder of their own, not into `out`, where list.txt would be counted
        // as an output. A photo found through a folder keeps its path below that folder, sub/c.png
        // becoming sub/c-aged.bmp, while one named directly keeps its file name alone.
        std::vector<std::string> arguments = {"batch", "--step", "quick:darken", "--out", results.Path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = RunBatchCli(arguments, c.input);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::set<std::string> outputs;
        for (const auto &[name, bytes] : FilesUnder(results.Path())) outputs.insert(name);
        EXPECT_EQ(outputs, c.outputs) << arguments.back();
    }
}

TEST_F(CliBatch, ShardsTogetherMakeExactlyOneFullRun) {
    // Eight copies and the three photos of SetUp make 11, a number that three shards cannot share
    // evenly.
    for (int i = 0; i < 8; ++i) CopyFile(in.File("a.png"), in.File("sub/copy" + std::to_string(i) + ".png"));
    TempFolder whole;
    ASSERT_EQ(RunBatchCli({"batch", "-r", "--step", "Invert", "--out", whole.Path(), in.Path()}).status, 0);
    const auto expected = FilesUnder(whole.Path());
    ASSERT_EQ(expected.size(), 11u);
    // A multiset keeps repeats: a photo done by two shards would make 12 entries here, although
    // the output folder would look the same.
    std::multiset<std::string> inputsSeen;
    for (const char *shard : {"0/3", "1/3", "2/3"}) {
        // Shard numbers start at 0, so 2/3 is the last. All three write into one folder, which
        // must end up equal to that of the whole run.
        const CliRun run = RunBatchCli(
            {"batch", "-r", "--json", "--shard", shard, "--step", "Invert", "--out", out.Path(), in.Path()});
        ASSERT_EQ(run.status, 0) << run.errors;
        const auto lines = JsonLines(run.out);
        // An even split of 11 gives 4, 4 and 3, so no shard may have fewer than 3.
        EXPECT_GE(lines.size(), 3u) << shard;
        for (const auto &line : lines) inputsSeen.insert(line["input"].get<std::string>());
    }
    EXPECT_EQ(FilesUnder(out.Path()), expected);
    EXPECT_EQ(inputsSeen.size(), 11u);
    EXPECT_EQ(std::set<std::string>(inputsSeen.begin(), inputsSeen.end()).size(), 11u);  // none twice
}

TEST_F(CliBatch, ADamagedPhotoFailsAloneAndTheStatusSaysSo) {
    CopyFile(TestDataPath("truncated.jpg"), in.File("damaged.jpg"));
    const CliRun run = RunBatchCli({"batch", "--json", "--step", "Invert", "--out", out.Path(), in.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(FileExists(out.File("a.png")));
    EXPECT_TRUE(FileExists(out.File("b.png")));
    EXPECT_FALSE(FileExists(out.File("damaged.jpg")));
    EXPECT_NE(run.errors.find("velmora-cli: cannot read " + in.File("damaged.jpg")), std::string::npos) << run.errors;
    // The failure is reported twice, once by itself and once in the summary. The total is 3
    // because without -r the photo in the sub-folder is left out.
    EXPECT_NE(run.errors.find("1 of 3 photos failed:\n  cannot read " + in.File("damaged.jpg")), std::string::npos)
        << run.errors;
    // Keyed by file name, so the order in which the photos finish does not matter.
    std::map<std::string, std::string> statuses;
    for (const auto &line : JsonLines(run.out)) {
        statuses[fs::path(line["input"].get<std::string>()).filename()] = line["status"];
        EXPECT_TRUE(line["milliseconds"].is_number_integer());
        EXPECT_EQ(line.contains("error"), line["status"] == "failed");
    }
    EXPECT_EQ(statuses,
              (std::map<std::string, std::string>{{"a.png", "done"}, {"b.png", "done"}, {"damaged.jpg", "failed"}}));
}

TEST_F(CliBatch, AWorkerThatCrashesTakesOnlyItsOwnPhotoWithIt) {
    // One job, the big photo first: its worker dies on it and a fresh one
    // does the other two.
    const CliRun run = RunBatchCli(
        {"batch", "-r", "--json", "--jobs", "1", "--step", TestPluginPath("CrashProbe"), "--out", out.Path(), in.Path()});
    EXPECT_EQ(run.status, 1);
    std::map<std::string, std::string> statuses;
    for (const auto &line : JsonLines(run.out)) {
        statuses[fs::path(line["input"].get<std::string>()).filename()] = line["status"];
        if (line["status"] == "failed") {
            // Signal 9 is SIGKILL on Linux, which a process cannot catch, so this text has to come
            // from a process other than the one that died.
            EXPECT_NE(line["error"].get<std::string>().find("signal 9"), std::string::npos) << line["error"];
        }
    }
    EXPECT_EQ(statuses,
              (std::map<std::string, std::string>{{"a.png", "done"}, {"b.png", "failed"}, {"c.png", "done"}}));
    EXPECT_TRUE(FileExists(out.File("a.png")));
    EXPECT_TRUE(FileExists(out.File("sub/c.png")));
    EXPECT_FALSE(FileExists(out.File("b.png")));
}

TEST_F(CliBatch, APlugInThatStaysLoadedStillStartsEveryPhotoAfresh) {
    // Its generator would go on from one photo to the next in a worker that
    // kept it; one job puts all three photos through the same start.
    const std::string plugin = TestPluginPath("StickyRandomProbe");
    const CliRun run = RunBatchCli({"batch", "-r", "--jobs", "1", "--step", plugin, "--out", out.Path(), in.Path()});
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const std::string name : {"a.png", "b.png", "sub/c.png"}) {
        TempFolder work;
        std::string errors;
        // The reference puts one photo through each apply call. In the batch b.png goes first as
        // the largest, so a generator that ran on would show in the other two photos, not in
        // b.png.
        ASSERT_EQ(RunCli({"apply", plugin, in.File(name), work.File("single.png")}, &errors), 0) << errors;
        EXPECT_EQ(ReadFileBytes(out.File(name)), ReadFileBytes(work.File("single.png"))) << name;
    }
}

TEST_F(CliBatch, UnwritableOutputIsAFailureOfThatPhoto) {
    // A file where the sub-folder's outputs should go.
    CopyFile(in.File("a.png"), out.File("sub"));
    // A plain file named "sub" blocks the creation of that folder even for root, whom missing
    // write permission would not stop.
    const CliRun run = RunBatchCli({"batch", "-r", "--step", "Invert", "--out", out.Path(), in.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot write " + out.File("sub/c.png")), std::string::npos) << run.errors;
    EXPECT_TRUE(FileExists(out.File("a.png")));
    EXPECT_TRUE(FileExists(out.File("b.png")));
}

TEST_F(CliBatch, LargestPhotoFirstSoThatNoProcessorWaitsOnABigLastOne) {
    // Sorted by name the big photo (b.png) would come second, c.png last.
    const CliRun run =
        RunBatchCli({"batch", "-r", "--json", "--jobs", "1", "--step", "Invert", "--out", out.Path(), in.Path()});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> order;
    // With one job the photos are done one after another, so the order of the lines is the order
    // of the work.
    for (const auto &line : JsonLines(run.out)) order.push_back(fs::path(line["input"].get<std::string>()).filename());
    // Checks the condition the expected order rests on: random pixels hardly compress, so 64 x 48
    // of them should take more bytes than 37 x 23.
    ASSERT_GT(fs::file_size(in.File("sub/c.png")), fs::file_size(in.File("a.png")));
    EXPECT_EQ(order, (std::vector<std::string>{"b.png", "c.png", "a.png"}));
}

TEST_F(CliBatch, MistakesStopTheRunBeforeAnyPhoto) {
    // Sets up the clash for the case with two input folders: a.png from the top and a.png from
    // "sub", given as a folder itself, would both become a.png in the output. The cases without -r
    // do not look into "sub".
    CopyFile(in.File("a.png"), in.File("sub/a.png"));
    struct Case {
        std::vector<std::string> arguments;
        std::string text;
    } cases[] = {
        {{"--out", out.Path(), in.Path()}, "at least one --step"},
        {{"--step", "Invert", in.Path()}, "needs --out"},
        {{"--step", "Invert", "--out", out.Path()}, "needs INPUT"},
        {{"--step", "Nope", "--out", out.Path(), in.Path()}, "--step Nope: no plug-in"},
        {{"--step", "Contrast=lots", "--out", out.Path(), in.Path()}, "32-bit integer"},
        {{"--step", "quick:sparkle", "--out", out.Path(), in.Path()}, "unknown quick effect"},
        {{"--step", "turn:up", "--out", out.Path(), in.Path()}, "unknown direction"},
        {{"--step", "fade:half", "--out", out.Path(), in.Path()}, "fade needs a number"},
        {{"--step", "Invert", "--out", out.Path(), in.File("missing.png")}, "no such file or folder"},
        {{"--step", "Invert", "--out", out.Path(), "--jobs", "0", in.Path()}, "--jobs"},
        {{"--step", "Invert", "--out", out.Path(), "--shard", "3/3", in.Path()}, "--shard"},
        {{"--step", "Invert", "--out", out.Path(), "--from-list", in.File("none.txt")}, "cannot read the list"},
        {{"--step", "Invert", "-r", "--out", out.Path(), in.Path(), in.File("sub")}, "would both be written"},
        {{"--step", "Invert", "--out", in.Path(), in.Path()}, "would replace its own photo"},
        {{"--step"}, "--step needs a value"},
    };
    // The cases share `out`, which has to stay empty throughout, so a mistake noticed after the
    // first save would show. Shard 3/3 is refused because numbering starts at 0.
    for (const Case &c : cases) {
        std::vector<std::string> arguments = {"batch"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = RunBatchCli(arguments);
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_EQ(LineCount(run.errors), 1u) << run.errors;
        EXPECT_NE(run.errors.find(c.text), std::string::npos) << run.errors;
        EXPECT_TRUE(fs::is_empty(out.Path())) << c.text;
    }
}

TEST_F(CliBatch, SkipExistingResumesAKilledRunWithoutRedoingFinishedPhotos) {
    // With the three photos of SetUp this makes 27, enough work for one job to be caught in the
    // middle.
    for (int i = 0; i < 24; ++i) CopyFile(TestDataPath("chelsea.png"), in.File("sub/p" + std::to_string(i) + ".png"));
    const std::vector<std::string> steps = StepOptions({"Noise=30", "Sharpen", "quick:enhance", "Soften"});
    TempFolder whole;
    std::vector<std::string> full = {"batch", "-r", "--out", whole.Path(), in.Path()};
    full.insert(full.end(), steps.begin(), steps.end());
    ASSERT_EQ(RunBatchCli(full).status, 0);

    // The run to be killed: one job, in a process group of its own.
    std::vector<std::string> arguments = {VELMORA_CLI, "batch", "-r", "--jobs", "1", "--out", out.Path(), in.Path()};
    arguments.insert(arguments.end(), steps.begin(), steps.end());
    std::vector<char *> argv;
    for (std::string &argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes the child the leader of a new group whose number is its own process id. The
    // kill below can then reach its workers too without hitting the test program.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, VELMORA_CLI, nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    // Names that start with a dot are left out because a save in progress uses a hidden temporary
    // file; counting it would take an unfinished photo for a done one.
    const auto countDone = [&] {
        size_t count = 0;
        for (const auto &entry : fs::recursive_directory_iterator(out.Path()))
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') ++count;
        return count;
    };
    // An upper limit, so a run that produces nothing cannot hang the test; the check for at least
    // 3 finished photos then fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while ((!fs::exists(out.Path()) || countDone() < 3) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The negative number addresses the whole process group. Killing the leader alone could leave
    // a worker writing into `out` while the resumed run is being checked.
    kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A run that finished before the kill ends by a normal exit, and resuming it would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be interrupted";

    // Notes which photos were complete at the kill and when they were written, the basis for all
    // checks on the resumed run.
    std::map<std::string, fs::file_time_type> finished;
    for (const auto &entry : fs::recursive_directory_iterator(out.Path()))
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
            finished[entry.path().string()] = entry.last_write_time();
    ASSERT_GE(finished.size(), 3u);
    ASSERT_LT(finished.size(), 27u);

    std::vector<std::string> resume = {"batch", "-r", "--skip-existing", "--json", "--out", out.Path(), in.Path()};
    resume.insert(resume.end(), steps.begin(), steps.end());
    const CliRun run = RunBatchCli(resume);
    ASSERT_EQ(run.status, 0) << run.errors;
    size_t skipped = 0, done = 0;
    for (const auto &line : JsonLines(run.out)) {
        const std::string output = line["output"];
        // Looks up the path as the JSON line spells it, so it must match the spelling the
        // directory listing gives below out.Path().
        const bool wasThere = finished.count(output) > 0;
        EXPECT_EQ(line["status"], wasThere ? "skipped" : "done") << output;
        (wasThere ? skipped : done)++;
    }
    EXPECT_EQ(skipped, finished.size());
    EXPECT_EQ(skipped + done, 27u);
    // Equal bytes would not show whether a photo was done again, as a second pass gives the same
    // result; an unchanged write time does.
    for (const auto &[path, time] : finished) EXPECT_EQ(fs::last_write_time(path), time) << path;
    // Every photo, finished before the kill or after, as in one whole run
    // (a save cut short leaves at most a hidden temporary file behind).
    auto results = FilesUnder(out.Path());
    std::erase_if(results, [](const auto &file) { return fs::path(file.first).filename().string()[0] == '.'; });
    EXPECT_EQ(results, FilesUnder(whole.Path()));
}

TEST_F(CliBatch, ProgressBarOnlyOnATerminal) {
    // script(1) gives the run a terminal of its own.
    const std::string command =
        std::string(VELMORA_CLI) + " batch --step Invert --out '" + out.Path() + "' '" + in.Path() + "' 2>&1";
    const std::string log = out.File("terminal.log");
    // script's -e passes on the exit status of the command, so the check below is about the batch
    // run itself, and -q drops script's own messages. The command stands in double quotes, which
    // is why the paths inside it have single ones. What the terminal shows goes to the log through
    // script's stdout.
    const std::string shell = "script -qec \"" + command + "\" /dev/null > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(shell.c_str()), 0);
    const std::vector<uint8_t> bytes = ReadFileBytes(log);
    const std::string shown(bytes.begin(), bytes.end());
    // Without -r there are two photos, so a finished bar reads 2/2.
    EXPECT_NE(shown.find("2/2 ["), std::string::npos) << shown;
    EXPECT_NE(shown.find("photos/s"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2 photos done"), std::string::npos) << shown;

    TempFolder again;
    // The same work without a terminal has to leave stderr empty, the closing summary included.
    const CliRun run = RunBatchCli({"batch", "--step", "Invert", "--out", again.Path(), in.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
}
