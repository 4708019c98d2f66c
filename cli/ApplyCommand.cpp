// velmora-cli apply PLUGIN INPUT OUTPUT [--amount N | --no-params] [--rect X0,Y0,X1,Y1]
#include <sys/stat.h>

#include <sstream>

#include "Commands.h"
#include "FilterCatalogue.h"
#include "PluginLibrary.h"
#include "ProgramFolder.h"

namespace {

// What the host passes when the user confirms the setting unchanged.
constexpr int32_t kConfirmedSetting = 100;

struct Rectangle {
    uint32_t x0, y0, x1, y1;
};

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
    error = plugin + " names " + std::to_string(found.size()) + " plug-ins:";
    for (const FilterEntry *entry : found) {
        error += ' ';
        error += catalogue.FilePathOf(*entry);
    }
    error += "; give Category/Caption or the file's path";
    return "";
}

int RunApply(Arguments arguments) {
    std::string error;
    const auto amountText = TakeOption(arguments, "--amount", error);
    const auto rectText = TakeOption(arguments, "--rect", error);
    const bool noParams = TakeFlag(arguments, "--no-params");
    if (!error.empty()) return Fail(error, kExitUsage);
    if (arguments.size() != 3) return Fail("apply needs PLUGIN INPUT OUTPUT", kExitUsage);
    if (amountText && noParams) return Fail("--amount and --no-params exclude each other", kExitUsage);
    std::optional<int32_t> amount;
    if (amountText && !(amount = ParseInt32(*amountText))) return Fail("--amount needs a 32-bit integer", kExitUsage);
    std::optional<Rectangle> rect;
    if (rectText && !(rect = ParseRectangle(*rectText))) return Fail("--rect needs X0,Y0,X1,Y1", kExitUsage);

    const std::string pluginPath = ResolvePluginArgument(arguments[0], error);
    if (pluginPath.empty()) return Fail(error);
    Image picture;
    if (!LoadInput(picture, arguments[1])) return Fail("cannot read " + arguments[1]);
    Rectangle area = rect.value_or(Rectangle{0, 0, picture.Width(), picture.Height()});
    // The plug-in trusts the rectangle, so it must lie inside the picture.
    if (area.x1 > picture.Width() || area.y1 > picture.Height())
        return Fail("the rectangle lies outside the " + std::to_string(picture.Width()) + "x" +
                        std::to_string(picture.Height()) + " picture",
                    kExitUsage);

    PluginLibrary library;
    if (!library.Load(pluginPath)) return Fail("Filter failed to open! (" + library.LastError() + ")");
    const FilterProc filter = library.Filter();
    if (!filter) return Fail("Filter function not found!");
    int32_t setting = 0;
    const int32_t *params = nullptr;
    int32_t count = 0;
    if (amount || (!noParams && CountParameterNames(library.Properties()) > 0)) {
        setting = amount.value_or(kConfirmedSetting);
        params = &setting;
        count = 1;
    }
    filter(picture.Pixels(), area.x0, area.y0, area.x1, area.y1, static_cast<int32_t>(picture.Width()),
           static_cast<int32_t>(picture.Height()), picture.Stride(), params, count);
    library.Unload();

    if (!SaveOutput(picture, arguments[2])) return Fail("cannot write " + arguments[2]);
    return kExitSuccess;
}
