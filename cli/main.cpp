// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli: Velmora's effects from the command line.
#include <cstdio>

#include "Commands.h"
#include "PhotoLibrary.h"

namespace {

constexpr const char *kFooter =
    "PLUGIN is a plug-in file, a caption (Brightness) or Category/Caption\n"
    "(Adjust/Brightness) from velmora-cli list.\n"
    "INPUT is any photo the photo library reads; OUTPUT is written in the format\n"
    "of its extension. On failure a one-line message goes to stderr, the exit\n"
    "status is not 0 and no OUTPUT file is left behind.\n"
    "velmora-cli COMMAND --help describes each command.";

// The parser's own complaints in the tool's words, on one line.
int ReportParseError(const CLI::App &program, const CLI::ParseError &error) {
    const std::string what = error.what();
    const CLI::App *command = nullptr;
    for (const CLI::App *sub : program.get_subcommands()) command = sub;
    if (!command) {
        // Nothing matched a command: the first word is not one.
        const std::vector<std::string> extras = program.remaining();
        if (!extras.empty()) return Fail("unknown command " + extras.front() + " (try --help)", kExitUsage);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch *>(&error)) {
        // "NAME: 1 required TEXT missing" and the like: an option without its value.
        const size_t colon = what.find(':');
        if (what.rfind("-", 0) == 0 && colon != std::string::npos)
            return Fail(what.substr(0, colon) + " needs a value", kExitUsage);
    }
    std::string help = "velmora-cli";
    for (const CLI::App *sub = command; sub; sub = sub->get_subcommands().empty() ? nullptr : sub->get_subcommands()[0])
        help += " " + sub->get_name();
    return Fail(what + " (try " + help + " --help)", kExitUsage);
}

}  // namespace

int main(int argc, char **argv) {
    CLI::App program("Velmora's effects from the command line.", "velmora-cli");
    program.footer(kFooter);
    program.set_version_flag("--version", std::string("velmora-cli ") + VELMORA_VERSION);
    int status = kExitSuccess;
    AddApplyCommand(program, status);
    AddListCommand(program, status);
    AddQuickCommand(program, status);
    AddTurnCommand(program, status);
    AddFadeCommand(program, status);
    AddJgiCommand(program, status);
    AddBatchCommand(program, status);
    program.require_subcommand(0, 1);
    if (argc < 2) {
        std::fputs(program.help().c_str(), stdout);
        return kExitUsage;
    }
    // The commands report what the core says as part of their one line.
    InitPhotoLibrary();
    BeginCollectingMessages();
    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return program.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return program.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return program.exit(e);
    } catch (const CLI::ParseError &e) {
        return ReportParseError(program, e);
    }
    if (program.get_subcommands().empty()) {
        std::fputs(program.help().c_str(), stdout);
        return kExitUsage;
    }
    return status;
}
