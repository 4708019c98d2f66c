// SPDX-License-Identifier: GPL-3.0-or-later
// Every plug-in's Filter at its default setting (100, or no setting),
// through the real loader, on the whole picture: scratch memory included.
//
// A plug-in's plain form is the sum of the plain forms of the routines it
// runs, each timed as a routine row: its own small per-pixel steps (such
// as lifting or darkening a layer) have no plain form and are left out of
// that sum, so the speed-ups shown are if anything too low. Its goal in
// memory passes is the sum of its routines' goals plus 3; a plug-in that
// runs a routine without a goal of its own gets only the speed-up goal.
#include <map>
#include <string>
#include <vector>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "PluginLibrary.h"
#include "PluginRun.h"

namespace {

// A step of a plug-in: a routine row of the bench run `count` times, or
// one of the plug-in's own per-pixel steps (no routine name).
struct Step {
    const char *routine;
    double count;
};

struct PluginCase {
    const char *name;
    const char *category;
    std::vector<Step> steps;
};

constexpr double kSpeedUpGoal = 30;
constexpr double kPerPixel = 2, kNeighbourMean = 8, kInPlaceBlur = 20, kCopiedBlur = 6;
constexpr double kPluginAllowance = 3;

// The goals of the routines, in memory passes; a routine missing here has none.
double RoutineGoal(const std::string &routine) {
    static const std::map<std::string, double> goals = {
        {"", kPerPixel},
        // Pointillism's dot step has no goal of its own; in the plug-in's
        // sum it counts as a per-pixel step.
        {"ScatterDots", kPerPixel},
        {"InvertRegion", kPerPixel},
        {"OffsetRegion", kPerPixel},
        {"ContrastRegion", kPerPixel},
        {"SaturationRegion", kPerPixel},
        {"ThresholdRegion", kPerPixel},
        {"BlendRegions", kPerPixel},
        {"OverlayRegions", kPerPixel},
        {"NeighbourBlur", kCopiedBlur},
        {"NeighbourBlurInPlace", kInPlaceBlur},
        // Each ends with one in-place smoothing pass.
        {"PosterizeRegion", kNeighbourMean + kInPlaceBlur},
        {"CarveRegion", kNeighbourMean + kInPlaceBlur},
        {"OutlineRegion edge measure", kNeighbourMean},
        {"SharpenRegion", kNeighbourMean},
        {"SelectiveBlurRegion", kNeighbourMean},
        {"OutlierBlendRegion", kNeighbourMean},
    };
    const auto found = goals.find(routine);
    return found == goals.end() ? 0 : found->second;
}

// One outline drawing (Outline, Shade): a glow layer blurred twice, lifted
// and overlaid, inverted, the edge measure and one in-place pass.
std::vector<Step> OutlineDrawing(const char *glowBlur) {
    return {{glowBlur, 2},
            {"", 1},
            {"OverlayRegions", 1},
            {"InvertRegion", 1},
            {"OutlineRegion edge measure", 1},
            {"NeighbourBlurInPlace", 1}};
}

std::vector<Step> Joined(std::vector<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const std::vector<Step> &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The steps at setting 100 (or without a setting).
std::vector<PluginCase> Plugins() {
    return {
        {"Shade", "Sketch",
         Joined({OutlineDrawing("NeighbourBlur"),
                 OutlineDrawing("NeighbourBlur"),
                 {{"", 2}, {"NeighbourBlur", 15}, {"BlendRegions", 1}, {"OffsetRegion", 1}, {"ContrastRegion", 1}}})},
        {"Impasto", "Artistic", {{"InvertRegion", 2}, {"PosterizeRegion", 1}, {"CarveRegion", 1}}},
        {"Crayon", "Artistic", {{"PosterizeRegion", 1}, {"CarveRegion", 1}}},
        {"Pointillism",
         "Artistic",
         {{"ContrastRegion", 1}, {"ScatterDots", 1}, {"NeighbourBlur", 3}, {"BlendRegions", 1}}},
        {"Emboss", "Texture", {{"InvertRegion", 1}, {"NeighbourBlur", 15}, {"BlendRegions", 1}, {"ContrastRegion", 1}}},
        {"Outline", "Sketch",
         Joined({OutlineDrawing("NeighbourBlurInPlace"), OutlineDrawing("NeighbourBlurInPlace"), {{"", 1}}})},
        // 255 - 225 softness gives no blur pass at 100.
        {"TV", "Texture", {{"OffsetRegion", 1}, {"", 1}, {"OverlayRegions", 1}}},
        {"Flare",
         "Special",
         {{"NeighbourBlur", 30}, {"OffsetRegion", 1}, {"ContrastRegion", 1}, {"OverlayRegions", 1}}},
        {"Energize", "Special", {{"ThresholdRegion", 1}, {"NeighbourBlur", 10}, {"OverlayRegions", 1}}},
        {"Soften", "Blur", {{"NeighbourBlur", 20}, {"BlendRegions", 1}}},
        {"Blur", "Blur", {{"NeighbourBlur", 25}}},
        {"Glow", "Special", {{"NeighbourBlurInPlace", 15}, {"", 1}, {"OverlayRegions", 1}}},
        {"Warm", "Artistic", {{"NeighbourBlurInPlace", 15}, {"", 2}, {"OverlayRegions", 1}}},
        {"Speckle", "Noise", {{"NoiseRegion", 1}, {"NeighbourBlur", 10}, {"", 1}}},
        {"Noise", "Noise", {{"NoiseRegion", 1}}},
        {"Contrast", "Adjust", {{"ContrastRegion", 1}}},
        {"Saturation", "Adjust", {{"SaturationRegion", 1}}},
        {"Brightness", "Adjust", {{"OffsetRegion", 1}}},
        {"Invert", "Adjust", {{"InvertRegion", 1}}},
        {"Linocut", "Sketch", {{"CarveRegion", 1}}},
        {"Posterize", "Artistic", {{"PosterizeRegion", 1}}},
        {"Sharpen", "Sharpen", {{"SharpenRegion", 1}}},
        // Amount 100 makes 20 passes.
        {"Refine", "Blur", {{"SelectiveBlurRegion", 20}}},
        {"Antialias", "Blur", {{"OutlierBlendRegion", 1}}},
        {"Smear", "Blur", {{"SmearRegion", 1}}},
    };
}

std::string PluginPath(const PluginCase &plugin) {
    return std::string(VELMORA_PROGRAM_DIR) + "/Filters/" + plugin.category + "/" + plugin.name + ".DLL";
}

void RegisterFilterTiming(const std::string &name, const std::string &path) {
    RegisterTimed(name, kFastRepetitions, [path](benchmark::State &state) {
        PluginLibrary library;
        if (!library.Load(path) || !library.Filter()) {
            state.SkipWithError(("cannot load " + path).c_str());
            for (auto _ : state) {
            }
            return;
        }
        TimeOnWorkPhoto(state, [&](const PixelRegion &) {
            CallFilter(library.Filter(), library.Properties(), WorkPhoto(), WholeAreaOf(WorkPhoto()),
                       PluginSetting::Default());
        });
    });
}

TableRow RowFor(const PluginCase &plugin) {
    TableRow row;
    row.name = std::string(plugin.name) + ".DLL";
    row.minSpeedUp = kSpeedUpGoal;
    double goal = kPluginAllowance;
    for (const Step &step : plugin.steps) {
        const double routineGoal = RoutineGoal(step.routine);
        goal = routineGoal > 0 && goal > 0 ? goal + routineGoal * step.count : 0;
        if (*step.routine) row.plainSteps.push_back({step.routine, step.count});
    }
    row.maxPasses = goal;
    return row;
}

}  // namespace

void RegisterPluginBenchmarks() {
    for (const PluginCase &plugin : Plugins()) {
        const TableRow row = RowFor(plugin);
        RegisterFilterTiming(row.name, PluginPath(plugin));
        AddTableRow(row);
    }
}
