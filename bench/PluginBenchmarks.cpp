// Every plug-in's Filter at its default setting (100, or no setting),
// through the real loader, on the whole picture: scratch memory included.
#include <string>
#include <vector>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "LineAndPaint.h"
#include "PictureCopy.h"
#include "PluginLibrary.h"
#ifdef HAVE_VELMORA_SHARPEN_ROUTINE
#include "SharpenRegion.h"
#endif
#ifdef HAVE_VELMORA_REFINE_ROUTINE
#include "SelectiveBlurRegion.h"
#endif
#ifdef HAVE_VELMORA_ANTIALIAS_ROUTINE
#include "OutlierBlendRegion.h"
#endif
#ifdef HAVE_VELMORA_SMEAR_ROUTINE
#include "SmearRegion.h"
#endif

namespace {

struct PluginCase {
    const char *name;
    const char *category;
    // The sum of its routines' goals plus 3 memory passes; 0 where the
    // table does not judge it.
    double goalPasses;
    // The plain form, built from the plain routines, and how many of its
    // steps the whole Filter makes (the plain form is timed on one).
    RegionOperation plain;
    double plainRepeats;
};

constexpr double kSpeedUpGoal = 30;

std::string PluginPath(const PluginCase &plugin) {
    return std::string(VELMORA_PROGRAM_DIR) + "/Filters/" + plugin.category + "/" + plugin.name + ".DLL";
}

std::vector<PluginCase> Plugins() {
    std::vector<PluginCase> plugins = {
        {"Shade", "Sketch", 0, nullptr, 1},       {"Impasto", "Artistic", 0, nullptr, 1},
        {"Crayon", "Artistic", 0, nullptr, 1},    {"Pointillism", "Artistic", 0, nullptr, 1},
        {"Emboss", "Texture", 0, nullptr, 1},     {"Outline", "Sketch", 0, nullptr, 1},
        {"TV", "Texture", 0, nullptr, 1},         {"Flare", "Special", 0, nullptr, 1},
        {"Energize", "Special", 0, nullptr, 1},   {"Soften", "Blur", 0, nullptr, 1},
        {"Blur", "Blur", 0, nullptr, 1},          {"Glow", "Special", 0, nullptr, 1},
        {"Warm", "Artistic", 0, nullptr, 1},      {"Speckle", "Noise", 0, nullptr, 1},
        {"Noise", "Noise", 0, nullptr, 1},        {"Contrast", "Adjust", 0, nullptr, 1},
        {"Saturation", "Adjust", 0, nullptr, 1},  {"Brightness", "Adjust", 0, nullptr, 1},
        {"Invert", "Adjust", 0, nullptr, 1},
    };
    // Carving or posterizing (8) and their in-place soften pass (20), plus 3.
    plugins.push_back({"Linocut", "Sketch", 31,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                           PictureCopy scratch(h, s);
                           CarveRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
                       },
                       1});
    plugins.push_back({"Posterize", "Artistic", 31,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                           PictureCopy scratch(h, s);
                           PosterizeRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
                       },
                       1});
#ifdef HAVE_VELMORA_SHARPEN_ROUTINE
    plugins.push_back({"Sharpen", "Sharpen", 11,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SharpenRegionPlain(p, 0, 0, w, h, w, h, s); },
                       1});
#endif
#ifdef HAVE_VELMORA_REFINE_ROUTINE
    // Amount 100 makes 20 passes.
    plugins.push_back({"Refine", "Blur", 20 * 8 + 3,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                           PictureCopy scratch(h, s);
                           SelectiveBlurRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
                       },
                       20});
#endif
#ifdef HAVE_VELMORA_ANTIALIAS_ROUTINE
    plugins.push_back({"Antialias", "Blur", 11,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                           OutlierBlendRegionPlain(p, 0, 0, w, h, w, h, s, 30);
                       },
                       1});
#endif
#ifdef HAVE_VELMORA_SMEAR_ROUTINE
    plugins.push_back({"Smear", "Blur", 5,
                       [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                           SmearRegionPlain(p, 0, 0, w, h, w, h, s, 0.0196078f);
                       },
                       1});
#endif
    return plugins;
}

}  // namespace

void RegisterPluginBenchmarks() {
    for (const PluginCase &plugin : Plugins()) {
        const std::string name = std::string(plugin.name) + ".DLL";
        const std::string path = PluginPath(plugin);
        RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
            PluginLibrary library;
            if (!library.Load(path) || !library.Filter()) {
                state.SkipWithError(("cannot load " + path).c_str());
                for (auto _ : state) {
                }
                return;
            }
            const FilterProc filter = library.Filter();
            const bool hasSetting = CountParameterNames(library.Properties()) > 0;
            const int32_t setting[1] = {100};
            TimeOnWorkPhoto(state, [&](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
                filter(p, 0, 0, w, h, static_cast<int32_t>(w), static_cast<int32_t>(h), s,
                       hasSetting ? setting : nullptr, hasSetting ? 1 : 0);
            });
        });
        TableRow row;
        row.name = name;
        row.maxPasses = plugin.goalPasses;
        if (plugin.plain) {
            const RegionOperation plain = plugin.plain;
            RegisterTimed(name + kPlainSuffix, kPlainRepetitions,
                          [plain](benchmark::State &state) { TimeOnWorkPhoto(state, plain); });
            row.hasPlain = true;
            row.minSpeedUp = kSpeedUpGoal;
            row.plainRepeats = plugin.plainRepeats;
        }
        AddTableRow(row);
    }
}
