// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli list: the plug-ins of the program folder, one a line, in
// the Filters menu's order: CAPTION, CATEGORY, PATH and PARAMETER, tab-
// separated. "-" stands for no category (a plug-in directly in Filters/)
// and for no setting; a file that does not load shows "(cannot load)".
#include <cstdio>

#include "Commands.h"
#include "FilterCatalogue.h"
#include "PluginLibrary.h"
#include "ProgramFolder.h"

namespace {

std::string ParameterNameOf(const std::string &path) {
    PluginLibrary library;
    if (!library.Load(path)) return "(cannot load)";
    const PropertiesProc properties = library.Properties();
    if (CountParameterNames(properties) < 1) return "-";
    return properties(0);
}

int RunList(const std::vector<std::string> &arguments) {
    if (!arguments.empty()) return Fail("list takes no arguments", kExitUsage);
    const std::string folder = ProgramFolder();
    if (folder.empty()) return Fail("cannot find the program folder");
    FilterCatalogue catalogue;
    catalogue.Build(folder);
    for (const FilterEntry &entry : catalogue.Entries()) {
        const std::string path = catalogue.FilePathOf(entry);
        std::printf("%s\t%s\t%s\t%s\n", entry.caption.c_str(), entry.category.empty() ? "-" : entry.category.c_str(),
                    path.c_str(), ParameterNameOf(path).c_str());
    }
    return kExitSuccess;
}

}  // namespace

void AddListCommand(CLI::App &program, int &status) {
    auto arguments = std::make_shared<std::vector<std::string>>();
    CLI::App *command = program.add_subcommand(
        "list", "Lists the plug-ins: CAPTION CATEGORY PATH PARAMETER, tab-separated, one a line");
    // Taken only to be refused with the tool's own message.
    command->add_option("NOTHING", *arguments)->group("");
    command->callback([arguments, &status] { status = RunList(*arguments); });
}
