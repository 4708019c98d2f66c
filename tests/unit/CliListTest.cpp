// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli list, and apply naming a plug-in by caption.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "TestSupport.h"

// Runs the built velmora-cli and checks the lines of its list command, then how apply turns a name
// into a plug-in file. Most tests start the program as a child process, with its output sent to
// files that are read back once it has ended. Tests that need known plug-ins first build a program
// folder and put files into its Filters tree, because the list depends on what lies beside the
// program. The comparison of a path with a caption uses RunCli and the program's own plug-ins
// instead.
extern char **environ;

namespace {

struct ProgramRun {
    // The exit code, or -1 when the program did not start or did not end by exiting, so a check
    // against 0 or 1 fails in those cases too.
    int status;
    std::string out, errors;
};

// Runs a program (not through a shell), gathering stdout and stderr.
ProgramRun RunProgram(const std::string &program, std::vector<std::string> arguments) {
    // Output goes to files rather than pipes, so a child that writes much cannot block on a full
    // pipe while the parent waits for it.
    TempFolder folder;
    const std::string outFile = folder.File("out"), errorFile = folder.File("errors");
    // By convention the first argument is the program itself; the caller passes only what follows
    // it.
    arguments.insert(arguments.begin(), program);
    std::vector<char *> argv;
    // These pointers lead into the strings of arguments, so that vector must not change between
    // here and the spawn.
    for (std::string &argument : arguments) argv.push_back(argument.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files as its descriptors 1 and 2; the test's own stdout and stderr are
    // not touched.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    int status = -1;
    // Wait only after a successful start: child would otherwise still be 0, and waitpid would then
    // wait for any child of the process group. On failure status keeps -1, which WIFEXITED does
    // not take for an exit, so the result is -1.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    const std::vector<uint8_t> out = ReadFileBytes(outFile), errors = ReadFileBytes(errorFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(out.begin(), out.end()),
            std::string(errors.begin(), errors.end())};
}

// A program folder of its own: copies of velmora-cli and its photo decoder
// beside a Filters tree.
class OwnProgramFolder {
public:
    // The constructor leaves the folder without a Filters tree; a test adds its plug-ins with
    // Place before it runs Cli().
    OwnProgramFolder() {
        std::filesystem::copy_file(VELMORA_CLI, Cli());
        std::filesystem::permissions(Cli(), std::filesystem::perms::owner_all);
        // Photos are decoded by the helper beside the program.
        const std::string helper = folder_.File("velmora-devil-helper");
        std::filesystem::copy_file(ProgramFolderPath("velmora-devil-helper"), helper);
        std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
    }
    std::string Cli() const { return folder_.File("velmora-cli"); }
    // Copies a file to a path below the program folder, making the folders between, and returns
    // the full path for use in expected output. copy_file throws if the target exists, so a
    // relative path can be used once per folder.
    std::string Place(const std::string &from, const std::string &relative) const {
        const std::filesystem::path to = folder_.File(relative);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from, to);
        return to.string();
    }
    std::string File(const std::string &relative) const { return folder_.File(relative); }

private:
    TempFolder folder_;
};

}  // namespace

TEST(CliList, ListsTheProgramsPlugIns) {
    const ProgramRun run = RunProgram(VELMORA_CLI, {"list"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // A line holds caption, category, path and setting name, parted by tabs; a plug-in without a
    // setting shows "-" in the last place.
    const std::string brightness =
        "Brightness\tAdjust\t" + ProgramFolderPath("Filters/Adjust/Brightness.DLL") + "\tAmount\n";
    const std::string invert = "Invert\tAdjust\t" + ProgramFolderPath("Filters/Adjust/Invert.DLL") + "\t-\n";
    // Only these two lines are looked for, since the program's folder holds other plug-ins as
    // well.
    EXPECT_NE(run.out.find(brightness), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(invert), std::string::npos) << run.out;
}

TEST(CliList, ShowsCategoryOrderTopLevelAndFilesThatDoNotLoad) {
    OwnProgramFolder program;
    // The caption comes from the file name, not from the plug-in inside: HostAddSetting placed as
    // Add.DLL is listed as Add.
    const std::string addSetting = program.Place(TestPluginPath("HostAddSetting"), "Filters/Noise/Add.DLL");
    program.Place(TestPluginPath("HostNoSetting"), "Filters/Top.DLL");
    // A text file with a plug-in's name must still get a line, with "(cannot load)" where the
    // setting would be.
    const std::string broken = program.Place(TestDataPath("README.md"), "Filters/Adjust/Broken.DLL");
    const ProgramRun run = RunProgram(program.Cli(), {"list"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The whole output is compared, so order counts: Adjust, then Noise, then the top-level
    // plug-in with "-" as its category. Its path has two slashes because nothing stands between
    // them where a category would be.
    EXPECT_EQ(run.out, "Broken\tAdjust\t" + broken + "\t(cannot load)\n" + "Add\tNoise\t" + addSetting + "\tAmount\n" +
                           "Top\t-\t" + program.File("Filters//Top.DLL") + "\t-\n");
}

TEST(CliList, CutOffPlugInIsListedAsNotLoadingAndTheListGoesOn) {
    OwnProgramFolder program;
    const std::string cut = program.Place(TestDataPath("damaged/Truncated.DLL"), "Filters/Adjust/Cut.DLL");
    const std::string addSetting = program.Place(TestPluginPath("HostAddSetting"), "Filters/Noise/Add.DLL");
    const ProgramRun run = RunProgram(program.Cli(), {"list"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The line for Add after the one for Cut shows that the damaged file did not end the listing.
    EXPECT_EQ(run.out, "Cut\tAdjust\t" + cut + "\t(cannot load)\n" + "Add\tNoise\t" + addSetting + "\tAmount\n");
}

TEST(CliApplyByName, CaptionOrCategoryAndCaptionMeanTheFile) {
    TempFolder folder;
    const std::string input = TestDataPath("rocket.jpg");
    const std::string byPath = folder.File("path.png"), byCaption = folder.File("caption.png"),
                      byCategory = folder.File("category.png");
    std::string errors;
    // The result made by full path is the reference; the same input and amount are then used with
    // the two shorter names.
    ASSERT_EQ(
        RunCli({"apply", ProgramFolderPath("Filters/Adjust/Brightness.DLL"), input, byPath, "--amount", "30"}, &errors),
        0)
        << errors;
    ASSERT_EQ(RunCli({"apply", "Brightness", input, byCaption, "--amount", "30"}, &errors), 0) << errors;
    ASSERT_EQ(RunCli({"apply", "Adjust/Brightness", input, byCategory, "--amount", "30"}, &errors), 0) << errors;
    EXPECT_EQ(ReadFileBytes(byCaption), ReadFileBytes(byPath));
    EXPECT_EQ(ReadFileBytes(byCategory), ReadFileBytes(byPath));
}

TEST(CliApplyByName, UnknownOrAmbiguousNamesFailClearly) {
    OwnProgramFolder program;
    // Two files share the caption Twin in different categories, so the caption alone cannot choose
    // between them.
    program.Place(TestPluginPath("HostAddSetting"), "Filters/Adjust/Twin.DLL");
    program.Place(TestPluginPath("HostNoSetting"), "Filters/Blur/Twin.DLL");
    TempFolder folder;
    const std::string input = TestDataPath("rocket.jpg"), output = folder.File("out.png");
    struct Case {
        // Sharpen/Twin must not fall back to a Twin elsewhere, and the ambiguous case must name
        // both files and tell how to choose.
        std::string name, errorPart;
    } cases[] = {{"Nope", "no plug-in file or plug-in named Nope"},
                 {"Sharpen/Twin", "no plug-in file or plug-in named Sharpen/Twin"},
                 {"Twin", "Twin names 2 plug-ins: " + program.File("Filters/Adjust/Twin.DLL") + " " +
                              program.File("Filters/Blur/Twin.DLL") + "; give Category/Caption"}};
    for (const Case &c : cases) {
        const ProgramRun run = RunProgram(program.Cli(), {"apply", c.name, input, output});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.errors.find(c.errorPart), std::string::npos) << run.errors;
        EXPECT_FALSE(FileExists(output)) << c.name;
    }
    // The output still does not exist after the failed runs, so finding it below proves that
    // Blur/Twin picked one plug-in and ran it.
    const ProgramRun run = RunProgram(program.Cli(), {"apply", "Blur/Twin", input, output});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(FileExists(output));
}
