// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli turn left|right INPUT OUTPUT
#include "Commands.h"
#include "Rotation.h"

namespace {

int RunTurn(const std::vector<std::string> &arguments) {
    if (arguments.size() != 3) return Fail("turn needs left|right INPUT OUTPUT", kExitUsage);
    const std::string &direction = arguments[0];
    // Both accepted words are tested here, before the photo is loaded; the choice further down can
    // therefore treat everything that is not "left" as "right".
    if (direction != "left" && direction != "right")
        return Fail("unknown direction " + direction + " (left or right)", kExitUsage);
    Image picture;
    if (!LoadInput(picture, arguments[1])) return Fail("cannot read " + arguments[1]);
    // The turn works on the loaded picture itself, and a failure returns before SaveOutput, so
    // OUTPUT is not touched.
    const bool turned = direction == "left" ? TurnLeft(picture) : TurnRight(picture);
    if (!turned) return Fail("not enough memory to turn the picture");
    if (!SaveOutput(picture, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}

}  // namespace

void AddTurnCommand(CLI::App &program, int &status) {
    // Shared with the callback because parsing fills the vector only after this function has
    // returned; a plain local would be gone by then.
    auto arguments = std::make_shared<std::vector<std::string>>();
    CLI::App *command = program.add_subcommand("turn", "Turns a photo a quarter turn: turn left|right INPUT OUTPUT");
    command->add_option("DIRECTION INPUT OUTPUT", *arguments, "left or right, the photo and the file to write")
        ->type_name("");
    AddPhotoOptions(*command);
    // RunTurn checks the number of words itself, so a missing or extra one is reported with its
    // own message.
    command->callback([arguments, &status] { status = RunTurn(*arguments); });
}
