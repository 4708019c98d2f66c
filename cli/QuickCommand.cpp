// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli quick enhance|age|brighten|darken INPUT OUTPUT
#include "Commands.h"
#include "PictureSteps.h"

namespace {

int RunQuick(const std::vector<std::string> &arguments) {
    if (arguments.size() != 3) return Fail("quick needs EFFECT INPUT OUTPUT", kExitUsage);
    // Looked up before the photo is loaded, so a misspelt effect ends with the usage status
    // without any file being read.
    const QuickEffect effect = FindQuickEffect(arguments[0]);
    if (!effect)
        return Fail("unknown quick effect " + arguments[0] + " (enhance, age, brighten or darken)", kExitUsage);
    Image picture;
    if (!LoadInput(picture, arguments[1])) return Fail("cannot read " + arguments[1]);
    ApplyQuickEffect(picture, effect);
    if (!SaveOutput(picture, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}

}  // namespace

void AddQuickCommand(CLI::App &program, int &status) {
    // The option writes into this vector during parsing, after this function has returned. The
    // callback's copy of the shared pointer keeps it alive until then.
    auto arguments = std::make_shared<std::vector<std::string>>();
    CLI::App *command = program.add_subcommand(
        "quick", "Applies a quick effect to a photo: quick enhance|age|brighten|darken INPUT OUTPUT");
    command->add_option("EFFECT INPUT OUTPUT", *arguments, "the quick effect, the photo and the file to write")
        ->type_name("");
    AddPhotoOptions(*command);
    // The result goes out through `status`, held by reference, so the caller's variable must
    // outlive the parse.
    command->callback([arguments, &status] { status = RunQuick(*arguments); });
}
