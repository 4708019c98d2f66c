// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli apply PLUGIN INPUT OUTPUT [--amount N | --no-params] [--rect X0,Y0,X1,Y1]
#include <sys/stat.h>

#include <sstream>

#include "Commands.h"
#include "FilterCatalogue.h"
#include "PluginRun.h"
#include "ProgramFolder.h"

namespace {

// Runs one plug-in over one photo and writes the result to a new place. AddApplyCommand registers
// the options, and its callback hands them to RunApply once the command line is parsed. RunApply
// checks the usage, finds the plug-in, loads the photo, runs the plug-in and saves, and it returns
// at the first failure, so no output is written unless the plug-in ran. ResolvePluginArgument has
// external linkage because the batch steps look up their plug-ins with it too.
struct Rectangle {
    uint32_t x0, y0, x1, y1;
};

// "10,20,300,200" becomes {10, 20, 300, 200}. "10,20,300" is refused for its count, and one part
// that ParseUInt32 rejects refuses the whole text. The picture's size is not known here, so
// RunApply checks the bounds.
std::optional<Rectangle> ParseRectangle(const std::string &text) {
    std::stringstream stream(text);
    std::string part;
    std::vector<uint32_t> values;
    while (std::getline(stream, part, ',')) {
        auto value = ParseUInt32(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    if (values.size() != 4) return std::nullopt;
    return Rectangle{values[0], values[1], values[2], values[3]};
}

}  // namespace

// Returns the path, or an empty string with the reason in `error`. A regular file wins over a
// catalogue entry of the same name; stat follows links, so a link to a file counts, while a folder
// of that name falls through to the catalogue.
std::string ResolvePluginArgument(const std::string &plugin, std::string &error) {
    struct stat info;
    if (stat(plugin.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return plugin;
    // Otherwise a caption or Category/Caption from the program's catalogue.
    FilterCatalogue catalogue;
    catalogue.Build(ProgramFolder());
    const std::vector<const FilterEntry *> found = catalogue.FindByName(plugin);
    if (found.size() == 1) return catalogue.FilePathOf(*found[0]);
    if (found.empty()) {
        error = "no plug-in file or plug-in named " + plugin + " (velmora-cli list shows them)";
        return "";
    }
    // With several matches nothing is picked for the user: the message lists each candidate's
    // path, and any of them can be given back as PLUGIN.
    error = plugin + " names " + std::to_string(found.size()) + " plug-ins:";
    for (const FilterEntry *entry : found) {
        error += ' ';
        error += catalogue.FilePathOf(*entry);
    }
    error += "; give Category/Caption or the file's path";
    return "";
}

namespace {

struct ApplyOptions {
    std::vector<std::string> arguments;
    // Kept as text so that RunApply parses them and reports bad ones with its own messages; an
    // empty optional means the option was not given.
    std::optional<std::string> amountText, rectText;
    bool noParams = false;
};

int RunApply(const ApplyOptions &options) {
    const Arguments &arguments = options.arguments;
    if (arguments.size() != 3) return Fail("apply needs PLUGIN INPUT OUTPUT", kExitUsage);
    if (options.amountText && options.noParams) return Fail("--amount and --no-params exclude each other", kExitUsage);
    std::optional<int32_t> amount;
    // The assignment runs only when --amount was given. Otherwise `amount` stays empty, which
    // later selects the default setting.
    if (options.amountText && !(amount = ParseInt32(*options.amountText)))
        return Fail("--amount needs a 32-bit integer", kExitUsage);
    std::optional<Rectangle> rect;
    if (options.rectText && !(rect = ParseRectangle(*options.rectText)))
        return Fail("--rect needs X0,Y0,X1,Y1", kExitUsage);

    std::string error;
    const std::string pluginPath = ResolvePluginArgument(arguments[0], error);
    if (pluginPath.empty() || !CheckPlugin(pluginPath, error)) return Fail(error);
    Image picture;
    if (!LoadInput(picture, arguments[1])) return Fail("cannot read " + arguments[1]);
    // x1 and y1 are exclusive: a 640x480 picture without --rect gives {0, 0, 640, 480}, which just
    // passes the check below.
    Rectangle area = rect.value_or(Rectangle{0, 0, picture.Width(), picture.Height()});
    // The plug-in trusts the rectangle, so it must lie inside the picture.
    if (area.x1 > picture.Width() || area.y1 > picture.Height())
        return Fail("the rectangle lies outside the " + std::to_string(picture.Width()) + "x" +
                        std::to_string(picture.Height()) + " picture",
                    kExitUsage);
    const PluginSetting setting = options.noParams ? PluginSetting::None()
                                  : amount         ? PluginSetting::Given(*amount)
                                                   : PluginSetting::Default();
    if (!RunPlugin(picture, pluginPath, {area.x0, area.y0, area.x1, area.y1}, setting))
        return Fail("the plug-in did not run");
    if (!SaveOutput(picture, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}

}  // namespace

void AddApplyCommand(CLI::App &program, int &status) {
    // The callback runs after this function has returned, so it holds a share of the options to
    // keep them alive. `status` is held by reference and must outlive the parsing.
    auto options = std::make_shared<ApplyOptions>();
    CLI::App *command = program.add_subcommand("apply", "Applies a plug-in to a photo: apply PLUGIN INPUT OUTPUT");
    command->add_option("PLUGIN INPUT OUTPUT", options->arguments, "the plug-in, the photo and the file to write")
        ->type_name("");
    command->add_option("--amount", options->amountText, "the plug-in's setting, a 32-bit integer (default: 100)")
        ->type_name("N");
    command->add_flag("--no-params", options->noParams, "call the plug-in with no setting at all");
    command->add_option("--rect", options->rectText, "only the rectangle from (X0,Y0) up to (X1,Y1)")
        ->type_name("X0,Y0,X1,Y1");
    AddPhotoOptions(*command);
    command->callback([options, &status] { status = RunApply(*options); });
}
