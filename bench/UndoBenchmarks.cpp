// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history on the 24-megapixel picture: a dozen steps of every
// kind (quick effects, a plug-in, a turn, a fade), then each undone and
// redone one at a time, as the Edit menu does. Measured directly (one run
// each) and reported below the table with the goals: undo of one step
// within 100 ms, the kept and spare pictures within the budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "EditSteps.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "UndoHistory.h"

namespace {

using Clock = std::chrono::steady_clock;

// Held against the slowest undo, not the median, so a single slow step misses the goal.
constexpr double kUndoGoalMilliseconds = 100;

// Builds twelve steps in the order they are applied. Each is owned by the vector until MeasureUndo
// moves it into the history.
std::vector<std::unique_ptr<EditStep>> Steps() {
    const std::string emboss = std::string(VELMORA_PROGRAM_DIR) + "/Filters/Texture/Emboss.DLL";
    std::vector<std::unique_ptr<EditStep>> steps;
    steps.push_back(MakeQuickEffectStep("Brighten", BrightenRegion));
    steps.push_back(MakeQuickEffectStep("Darken", DarkenRegion));
    steps.push_back(MakeQuickEffectStep("Enhance", EnhanceRegion));
    steps.push_back(MakePluginStep({emboss, "Emboss", 50}));
    steps.push_back(MakeQuickEffectStep("Brighten", BrightenRegion));
    // The turn is given together with its opposite. No later step turns the picture back, so the
    // steps after it work on the turned picture.
    steps.push_back(MakeTurnStep("Rotate Left", TurnLeft, TurnRight));
    steps.push_back(MakeQuickEffectStep("Age", AgeRegion));
    steps.push_back(MakeFadeStep(0.5f));
    steps.push_back(MakeQuickEffectStep("Darken", DarkenRegion));
    steps.push_back(MakeQuickEffectStep("Brighten", BrightenRegion));
    steps.push_back(MakeQuickEffectStep("Darken", DarkenRegion));
    steps.push_back(MakeQuickEffectStep("Brighten", BrightenRegion));
    return steps;
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The format may use up to three floating-point conversions, which is why callers cast counts to
// double. Values the format does not use are ignored, and text beyond 199 characters is cut off.
std::string Line(const char *format, double a, double b, double c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

std::vector<std::string> MeasureUndo() {
    Image working, backup;
    working.CopyFrom(BenchPhoto());
    backup.CopyFrom(working);
    UndoHistory history;
    history.Reset(working, backup);
    size_t steps = 0;
    // Only steps the history accepts are counted; a refused one does not stop the rest.
    for (std::unique_ptr<EditStep> &step : Steps()) steps += history.Apply(std::move(step), working, backup) ? 1 : 0;
    // Read before any undo or redo, so the figures describe the history just after the steps were
    // applied.
    const size_t keptAfterSteps = history.KeptBytes(), spareAfterSteps = history.SpareBytes();

    std::vector<double> undo, redo;
    std::string slowestUndoName;
    double slowestUndo = 0;
    while (history.CanUndo()) {
        // Taken before the undo, because afterwards the history would name the next step to undo.
        // It also stays outside the timed span.
        const std::string name = history.UndoName();
        const Clock::time_point start = Clock::now();
        history.Undo(working, backup);
        undo.push_back(Milliseconds(Clock::now() - start));
        if (undo.back() > slowestUndo) slowestUndo = undo.back(), slowestUndoName = name;
    }
    while (history.CanRedo()) {
        const Clock::time_point start = Clock::now();
        history.Redo(working, backup);
        redo.push_back(Milliseconds(Clock::now() - start));
    }
    // The median below indexes the list, which must therefore not be empty.
    if (undo.empty()) return {"undo history: no step recorded (Emboss missing?)"};
    // Sorting loses the order of the steps, so the slowest one's name was noted during the loop.
    // With twelve entries the median is taken at index 6, the seventh smallest.
    std::sort(undo.begin(), undo.end());
    std::sort(redo.begin(), redo.end());
    const double megabyte = 1024.0 * 1024.0;
    size_t keptPictures = 0;
    // The bound is inclusive because a history of 12 steps has 13 states, counting the one before
    // the first step.
    for (size_t i = 0; i <= history.StepCount(); ++i) keptPictures += history.KeepsPicture(i) ? 1 : 0;
    // The verdicts compare unrounded values: an undo of 100.04 ms prints as 100.0 and is still
    // marked as missed.
    return {
        Line("undo of one step (24 MP, %.0f steps): median %.1f ms, slowest %.1f ms", static_cast<double>(steps),
             undo[undo.size() / 2], slowestUndo) +
            " (" + slowestUndoName + ")" + Line(" (goal %.0f ms)", kUndoGoalMilliseconds, 0) +
            (slowestUndo > kUndoGoalMilliseconds ? " MISSED" : ""),
        Line("redo of one step: median %.1f ms, slowest %.1f ms", redo[redo.size() / 2], redo.back()),
        Line("undo history memory: %.0f MB kept for %.0f states", keptAfterSteps / megabyte,
             static_cast<double>(steps + 1)) +
            Line(" (%.0f working pictures kept), %.0f MB spare", static_cast<double>(keptPictures),
                 spareAfterSteps / megabyte) +
            Line(" (budget %.0f MB)", history.Budget() / megabyte, 0) +
            (keptAfterSteps + spareAfterSteps > history.Budget() ? " MISSED" : ""),
    };
}
