// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli fade --factor T WORKING BACKUP OUTPUT
#include "Commands.h"
#include "PictureSteps.h"

namespace {

// Fades one photo towards another in memory and writes the result. AddFadeCommand registers the
// arguments, and its callback hands them to RunFade once parsing is over. Usage mistakes are
// answered with kExitUsage before a photo is read; later failures give kExitFailure.
struct FadeOptions {
    std::vector<std::string> arguments;
    // Kept as text so that a missing factor and an unreadable one get different messages.
    std::optional<std::string> factorText;
};

int RunFade(const FadeOptions &options) {
    const Arguments &arguments = options.arguments;
    if (!options.factorText) return Fail("fade needs --factor T", kExitUsage);
    if (arguments.size() != 3) return Fail("fade needs WORKING BACKUP OUTPUT", kExitUsage);
    const std::optional<float> factor = ParseFactor(*options.factorText);
    if (!factor) return Fail("--factor needs a number such as 0.3", kExitUsage);

    Image working, backup;
    // WORKING has to be loaded first: LoadInput keeps the metadata of the first photo, and
    // SaveOutput writes that into OUTPUT.
    if (!LoadInput(working, arguments[0])) return Fail("cannot read " + arguments[0]);
    if (!LoadInput(backup, arguments[1])) return Fail("cannot read " + arguments[1]);
    if (!FadeTowards(working, backup, *factor)) return Fail("FadeImage() failed!");
    if (!SaveOutput(working, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}

}  // namespace

void AddFadeCommand(CLI::App &program, int &status) {
    // Shared with the callback, which runs after this function has returned.
    auto options = std::make_shared<FadeOptions>();
    CLI::App *command =
        program.add_subcommand("fade", "Fades a photo back towards another: fade --factor T WORKING BACKUP OUTPUT");
    command
        ->add_option("WORKING BACKUP OUTPUT", options->arguments,
                     "the changed photo, the photo to fade towards and the file to write")
        ->type_name("");
    command->add_option("--factor", options->factorText, "how far to fade, from 0 (not at all) to 1 (all the way)")
        ->type_name("T");
    AddPhotoOptions(*command);
    command->callback([options, &status] { status = RunFade(*options); });
}
