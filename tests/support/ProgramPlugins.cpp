/*
 * Keeps one fixed table of plug-ins and turns an entry of it into the path of its library. The
 * table is a function-local static, built on the first call and handed out by reference, so it is
 * ready even for a caller that runs during static initialization.
 */
#include "ProgramPlugins.h"

#include "TestSupport.h"

const std::vector<ProgramPlugin> &ProgramPlugins() {
    static const std::vector<ProgramPlugin> plugins = {
        {"Brightness", "Adjust", "Amount"},  {"Contrast", "Adjust", "Amount"},   {"Invert", "Adjust", nullptr},
        {"Saturation", "Adjust", "Amount"},  {"Crayon", "Artistic", nullptr},    {"Impasto", "Artistic", nullptr},
        {"Pointillism", "Artistic", "Amount"}, {"Posterize", "Artistic", nullptr}, {"Warm", "Artistic", nullptr},
        {"Linocut", "Sketch", nullptr},      {"Outline", "Sketch", "Threshold"}, {"Shade", "Sketch", "Threshold"},
        {"Antialias", "Blur", "Amount"},     {"Blur", "Blur", "Amount"},         {"Refine", "Blur", "Amount"},
        {"Smear", "Blur", "Amount"},         {"Soften", "Blur", "Amount"},       {"Sharpen", "Sharpen", nullptr},
        {"Noise", "Noise", "Amount"},        {"Speckle", "Noise", "Amount"},     {"Emboss", "Texture", "Amount"},
        {"TV", "Texture", "Amount"},         {"Energize", "Special", "Amount"},  {"Flare", "Special", "Amount"},
        {"Glow", "Special", "Amount"},
    };
    return plugins;
}

std::string ProgramPluginPath(const ProgramPlugin &plugin) {
    // Name and category go into the path letter for letter: "Glow" under "Special" gives
    // "Filters/Special/Glow.DLL" below the program folder.
    return ProgramFolderPath(std::string("Filters/") + plugin.category + "/" + plugin.name + ".DLL");
}
