// velmora-cli: Velmora's effects from the command line.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Commands.h"
#include "PhotoLibrary.h"

namespace {

// Both the dispatch in main and the command list in PrintHelp read this table, so a new row is
// callable and documented at once. Rows appear in the help in this order.
const CliCommand kCommands[] = {
    {"apply", RunApply, "apply PLUGIN INPUT OUTPUT [--amount N | --no-params] [--rect X0,Y0,X1,Y1]"},
    {"list", RunList, "list   (CAPTION CATEGORY PATH PARAMETER of every plug-in)"},
    {"quick", RunQuick, "quick enhance|age|brighten|darken INPUT OUTPUT"},
    {"turn", RunTurn, "turn left|right INPUT OUTPUT"},
    {"fade", RunFade, "fade --factor T WORKING BACKUP OUTPUT"},
    {"jgi", RunJgi, "jgi encode [--q N] INPUT OUTPUT.jgi | jgi decode INPUT.jgi OUTPUT"},
};

void PrintHelp() {
    std::printf("Usage: velmora-cli COMMAND ARGUMENTS\n\nCommands:\n");
    for (const CliCommand &command : kCommands) std::printf("  velmora-cli %s\n", command.usage);
    std::printf("\n  velmora-cli --help | --version\n"
                "\nPLUGIN is a plug-in file, a caption (Brightness) or Category/Caption\n"
                "(Adjust/Brightness) from velmora-cli list.\n"
                "INPUT is any photo the photo library reads; OUTPUT is written in the format\n"
                "of its extension. On failure a one-line message goes to stderr, the exit\n"
                "status is not 0 and no OUTPUT file is left behind.\n\n%s",
                kPhotoOptionsHelp);
}

}  // namespace

int main(int argc, char **argv) {
    // Without a command the help is still printed, but the status is the usage error, unlike an
    // explicit --help. This test also has to precede every use of argv[1].
    if (argc < 2) {
        PrintHelp();
        return kExitUsage;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        PrintHelp();
        return kExitSuccess;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmora-cli %s\n", VELMORA_VERSION);
        return kExitSuccess;
    }
    // Set up only now, so that --help and --version answer without starting the photo library, and
    // before any command can load a photo.
    InitPhotoLibrary();
    BeginCollectingMessages();
    for (const CliCommand &command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
        // Skips the program name and the command name; with nothing after the command the list is
        // empty.
        Arguments arguments(argv + 2, argv + argc);
        std::string error;
        // The shared photo options are dealt with before the command runs, so a bad one ends here
        // with the usage status.
        if (!TakePhotoOptions(arguments, error)) return Fail(error, kExitUsage);
        return command.run(arguments);
    }
    // Reached only when no row matched, because a matching row returns from inside the loop.
    return Fail(std::string("unknown command ") + argv[1] + " (try --help)", kExitUsage);
}
