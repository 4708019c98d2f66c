// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSteps.h"

#include <dlfcn.h>

#include <algorithm>

#include "CliSupport.h"
#include "Commands.h"
#include "Rotation.h"

namespace {

// Turns the --step texts into steps and runs the chain on one photo at a time. ParseBatchStep
// resolves and checks plug-ins while the options are read, so a wrong step is reported before any
// photo is touched. RunBatchSteps then loads a photo, sends it through RunStep for each step in
// order and writes the result to a PendingFile, which the caller commits. StepsLeftAPluginLoaded
// tells the caller whether a plug-in of the chain is still in the process.
bool StartsWith(const std::string &text, const std::string &prefix) { return text.rfind(prefix, 0) == 0; }

std::optional<BatchStep> ParsePluginStep(const std::string &text, std::string &error) {
    BatchStep step(BatchStep::Kind::Plugin, text);
    std::string name = text;
    // PLUGIN=N: the setting after the last '='.
    const size_t equals = text.rfind('=');
    // "A=B=5" gives the name "A=B" and the setting 5, while "A=B" alone is refused because B is no
    // number. Without any '=' the step keeps the setting it was constructed with.
    if (equals != std::string::npos) {
        const std::optional<int32_t> amount = ParseInt32(text.substr(equals + 1));
        if (!amount) {
            error = "--step " + text + ": the setting after = needs a 32-bit integer";
            return std::nullopt;
        }
        step.setting = PluginSetting::Given(*amount);
        name = text.substr(0, equals);
    }
    step.pluginPath = ResolvePluginArgument(name, error);
    if (step.pluginPath.empty() || !CheckPlugin(step.pluginPath, error)) {
        error = "--step " + text + ": " + error;
        return std::nullopt;
    }
    return step;
}

// Changes `picture` in place. On false, `error` holds the reason without the step's name, which
// RunBatchSteps puts in front.
bool RunStep(const BatchStep &step, Image &picture, Image &asLoaded, std::string &error) {
    switch (step.kind) {
        case BatchStep::Kind::Plugin:
            // The area is worked out anew for each plug-in step, as a turn earlier in the chain
            // swaps width and height: 640x480 becomes 480x640.
            if (RunPlugin(picture, step.pluginPath, WholeAreaOf(picture), step.setting)) return true;
            error = "the plug-in did not run";
            return false;
        case BatchStep::Kind::Quick: ApplyQuickEffect(picture, step.quick); return true;
        case BatchStep::Kind::TurnLeft:
        case BatchStep::Kind::TurnRight: {
            const auto turn = step.kind == BatchStep::Kind::TurnLeft ? TurnLeft : TurnRight;
            // The photo as loaded turns along, so that a later fade blends two pictures of the
            // same orientation. It is not valid when the chain has no fade, and then only the
            // picture turns.
            if (turn(picture) && (!asLoaded.IsValid() || turn(asLoaded))) return true;
            error = "not enough memory to turn the picture";
            return false;
        }
        case BatchStep::Kind::Fade:
            // Relies on RunBatchSteps having filled `asLoaded`, which it does whenever the chain
            // holds a fade.
            if (FadeTowards(picture, asLoaded, step.factor)) return true;
            error = "FadeImage() failed!";
            return false;
    }
    return false;
}

}  // namespace

// The prefixes are tried first and a text that has one never falls back to a plug-in name, so
// "turn:up" is an error; texts without these prefixes are taken as plug-ins.
std::optional<BatchStep> ParseBatchStep(const std::string &text, std::string &error) {
    if (StartsWith(text, "quick:")) {
        BatchStep step(BatchStep::Kind::Quick, text);
        if ((step.quick = FindQuickEffect(text.substr(6)))) return step;
        error = "--step " + text + ": unknown quick effect (quick:enhance, age, brighten or darken)";
        return std::nullopt;
    }
    if (StartsWith(text, "turn:")) {
        if (text == "turn:left") return BatchStep(BatchStep::Kind::TurnLeft, text);
        if (text == "turn:right") return BatchStep(BatchStep::Kind::TurnRight, text);
        error = "--step " + text + ": unknown direction (turn:left or turn:right)";
        return std::nullopt;
    }
    if (StartsWith(text, "fade:")) {
        BatchStep step(BatchStep::Kind::Fade, text);
        const std::optional<float> factor = ParseFactor(text.substr(5));
        if (factor) {
            step.factor = *factor;
            return step;
        }
        error = "--step " + text + ": fade needs a number such as fade:0.3";
        return std::nullopt;
    }
    return ParsePluginStep(text, error);
}

bool RunBatchSteps(const std::vector<BatchStep> &steps, const std::string &input, const std::string &output,
                   PendingFile &file, std::string &error) {
    BeginPhotoRun();
    Image picture, asLoaded;
    if (!LoadInput(picture, input)) {
        error = "cannot read " + input;
        return false;
    }
    // The photo as loaded is kept only for a fade.
    const bool fades = std::any_of(steps.begin(), steps.end(),
                                   [](const BatchStep &step) { return step.kind == BatchStep::Kind::Fade; });
    // Has to happen before the first step, since the steps overwrite `picture`.
    if (fades && !asLoaded.CopyFrom(picture)) {
        error = "not enough memory to keep the photo as loaded";
        return false;
    }
    // The first failing step ends the chain: later steps do not run and WriteOutput is not
    // reached.
    for (const BatchStep &step : steps)
        if (!RunStep(step, picture, asLoaded, error)) {
            error = step.text + ": " + error;
            return false;
        }
    if (!WriteOutput(picture, output, file)) {
        error = "cannot write " + output;
        return false;
    }
    return true;
}

bool StepsLeftAPluginLoaded(const std::vector<BatchStep> &steps) {
    for (const BatchStep &step : steps) {
        if (step.kind != BatchStep::Kind::Plugin) continue;
        // RTLD_NOLOAD only finds a library already there (and counts one more use of it).
        if (void *handle = dlopen(step.pluginPath.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            // Gives back the use that dlopen has just counted; without it this check would itself
            // keep the library loaded.
            dlclose(handle);
            return true;
        }
    }
    return false;
}
