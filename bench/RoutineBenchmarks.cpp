// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the effect routines, the quick effects, the turns and the
// fade, each beside its plain form where one is kept.
#include <cstring>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "Effects.h"
#include "Fade.h"
#include "LineAndPaint.h"
#include "NeighbourMeanRows.h"
#include "OutlierBlendRegion.h"
#include "PictureCopy.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "SaturationRegion.h"
#include "ScatterDots.h"
#include "SelectiveBlurRegion.h"
#include "SharpenRegion.h"
#include "SmearRegion.h"
#include "ThresholdRegion.h"

namespace {

// Goals are counted in runs of MemoryPass, so 2 means at most twice the time of one read-and-write
// pass over the picture. A goal of 0 means the row has none. RoutineGoal in the plug-in bench
// keeps its own copy of these figures, so a goal changed here must be changed there too.
constexpr double kPerPixelGoal = 2;
constexpr double kNeighbourMeanGoal = 8;

// One in-place read-and-write pass over every byte: the unit of the table.
void MemoryPass(uint8_t *bytes, size_t count) {
    // Each byte is loaded and stored back, so the loop measures memory traffic rather than
    // arithmetic. The cast lets the value wrap, 255 becoming 0, so no byte needs a test.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + 1);
}

// Registers the fast form under the plain name, the kept plain form under the name plus
// kPlainSuffix, and then the table row for both. The name is also the key by which the plug-in
// bench refers to a routine in its steps, so a renamed row must be renamed there as well.
void AddRegion(const std::string &name, double goal, const RegionOperation &fast,
               const RegionOperation &plain = nullptr) {
    // The operation is captured by value because the argument is usually a temporary made from a
    // lambda at the call, while the registered body runs later.
    RegisterTimed(name, kFastRepetitions, [fast](benchmark::State &state) { TimeOnWorkPhoto(state, fast); });
    if (plain)
        RegisterTimed(name + kPlainSuffix, kPlainRepetitions,
                      [plain](benchmark::State &state) { TimeOnWorkPhoto(state, plain); });
    TableRow row;
    row.name = name;
    // Without a plain form only the fast timing exists, and the row must say so, or it would
    // promise a comparison that was never registered.
    row.hasPlain = plain != nullptr;
    row.maxPasses = goal;
    AddTableRow(row);
}

// Routines with a second picture get the untouched photo as `other`.
const uint8_t *Other() { return BenchPhoto().Pixels(); }

// Times a turn on a fresh copy for each iteration, since a turn replaces the picture it is given
// and a second run would otherwise start from the turned one. The copying is kept off the clock.
void TimeTurn(benchmark::State &state, bool (*turn)(Image &)) {
    for (auto _ : state) {
        state.PauseTiming();
        Image picture;
        picture.CopyFrom(BenchPhoto());
        state.ResumeTiming();
        turn(picture);
        benchmark::ClobberMemory();
        state.PauseTiming();
        // Destroyed here while the clock is stopped. The loop body ends only after ResumeTiming,
        // so cleanup left to the end of the scope would count as part of the turn.
        picture.Destroy();
        state.ResumeTiming();
    }
}

// Turns take a whole Image instead of a PixelRegion, so they cannot go through AddRegion. The row
// leaves maxPasses unset.
void AddTurn(const std::string &name, bool (*turn)(Image &), bool (*plain)(Image &)) {
    RegisterTimed(name, kFastRepetitions, [turn](benchmark::State &state) { TimeTurn(state, turn); });
    RegisterTimed(name + kPlainSuffix, kPlainRepetitions, [plain](benchmark::State &state) { TimeTurn(state, plain); });
    // A turn builds a new picture and has no pass goal of its own; the row
    // shows its time beside the plain form.
    TableRow row;
    row.name = name;
    row.hasPlain = true;
    AddTableRow(row);
}

// A fade writes into the work photo, so that is restored before each run with the clock stopped;
// otherwise every run would fade the result of the one before.
void TimeFade(benchmark::State &state, void (*fade)(Image &, const Image &, float)) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreWorkPhoto();
        state.ResumeTiming();
        fade(WorkPhoto(), BenchPhoto(), 0.3f);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Registers the timings and rows that the plug-in bench builds on. Emboss, for instance, is made
// of one InvertRegion, fifteen NeighbourBlur, one BlendRegions and one ContrastRegion, which gives
// a goal of 2 + 15 * 6 + 2 + 2 + 3 = 99 passes.
void RegisterRoutineBenchmarks() {
    // The unit of the whole table: timed more often, so that one disturbed
    // run does not move every figure.
    RegisterTimed(kMemoryPassName, 3 * kFastRepetitions, [](benchmark::State &state) {
        // The byte count comes from the height and the stride, not the width, so any padding at
        // the row ends is part of the pass.
        TimeOnWorkPhoto(state, [](const PixelRegion &r) { MemoryPass(r.pixels, PictureBytes(r.height, r.stride)); });
    });
    AddPlainTableRow(kMemoryPassName);

    // ---- tone, blend and blur (effects/) ----
    AddRegion(
        "InvertRegion", kPerPixelGoal, [](const PixelRegion &r) { InvertRegion(r); },
        [](const PixelRegion &r) { InvertRegionPlain(r); });
    // The fast and the plain form get the same argument, here 30, as in every pair below. With
    // different arguments the speed-up would compare different work.
    AddRegion(
        "OffsetRegion", kPerPixelGoal, [](const PixelRegion &r) { OffsetRegion(r, 30); },
        [](const PixelRegion &r) { OffsetRegionPlain(r, 30); });
    AddRegion(
        "ContrastRegion", kPerPixelGoal, [](const PixelRegion &r) { ContrastRegion(r, 1.5f); },
        [](const PixelRegion &r) { ContrastRegionPlain(r, 1.5f); });
    // The second picture has to be read as well as the region, yet the goal stays at two passes.
    AddRegion(
        "BlendRegions", kPerPixelGoal, [](const PixelRegion &r) { BlendRegions(r, Other(), 0.5f); },
        [](const PixelRegion &r) { BlendRegionsPlain(r, Other(), 0.5f); });
    AddRegion(
        "OverlayRegions", kPerPixelGoal, [](const PixelRegion &r) { OverlayRegions(r, Other()); },
        [](const PixelRegion &r) { OverlayRegionsPlain(r, Other()); });
    // With no goal here and no entry in RoutineGoal, this routine also clears the pass goal of the
    // Noise and Speckle plug-ins, which keep only their speed-up goal.
    AddRegion(
        "NoiseRegion", 0, [](const PixelRegion &r) { NoiseRegion(r, 225); },
        [](const PixelRegion &r) { NoiseRegionPlain(r, 225); });
    AddRegion(
        "SaturationRegion", kPerPixelGoal, [](const PixelRegion &r) { SaturationRegion(r, 1.0f); },
        [](const PixelRegion &r) { SaturationRegionPlain(r, 1.0f); });
    AddRegion(
        "ThresholdRegion", kPerPixelGoal, [](const PixelRegion &r) { ThresholdRegion(r, 225); },
        [](const PixelRegion &r) { ThresholdRegionPlain(r, 225); });
    // Pointillism's dot step: no goal of its own (its order of draws is
    // fixed), timed for the plug-in's plain sum.
    AddRegion(
        "ScatterDots", 0, [](const PixelRegion &r) { ScatterDots(r); },
        [](const PixelRegion &r) { ScatterDotsPlain(r); });
    // The blur is repeated many times by the plug-ins, so its goal weighs heavily there: the 25
    // runs of Blur give 25 * 6 + 3 = 153 passes.
    AddRegion(
        "NeighbourBlur", 6, [](const PixelRegion &r) { NeighbourBlur(r); },
        [](const PixelRegion &r) { NeighbourBlurPlain(r); });
    // The same 20 is added to the neighbourhood goal for PosterizeRegion and CarveRegion below,
    // which end with one such pass; the three figures belong together.
    AddRegion(
        "NeighbourBlurInPlace", 20, [](const PixelRegion &r) { NeighbourBlurInPlace(r); },
        [](const PixelRegion &r) { NeighbourBlurInPlacePlain(r); });
    // No plain form is passed, so this row has only its own time. The blur to use is handed in as
    // a function.
    AddRegion("GlowOverlayRegion (lift 252)", 0,
              [](const PixelRegion &r) { GlowOverlayRegion(r, 252, NeighbourBlurInPlace); });

    // ---- neighbourhood means ----
    AddRegion(
        "PosterizeRegion", kNeighbourMeanGoal + 20, [](const PixelRegion &r) { PosterizeRegion(r); },
        [](const PixelRegion &r) {
            // The plain form needs scratch memory from its caller. Making it inside the operation
            // gives every run its own and frees it on return.
            PictureCopy scratch(r.height, r.stride);
            PosterizeRegionPlain(r, scratch.Data());
        });
    // The goal is 8 + 20 = 28 passes, for the neighbourhood mean and the closing in-place blur.
    AddRegion(
        "CarveRegion", kNeighbourMeanGoal + 20, [](const PixelRegion &r) { CarveRegion(r); },
        [](const PixelRegion &r) {
            PictureCopy scratch(r.height, r.stride);
            CarveRegionPlain(r, scratch.Data());
        });
    // Covers the edge measure alone, hence 8 passes without the extra 20. The plug-in bench lists
    // the in-place blur of an outline drawing as a separate step.
    AddRegion(
        "OutlineRegion edge measure", kNeighbourMeanGoal, [](const PixelRegion &r) { OutlineEdgesRegion(r); },
        [](const PixelRegion &r) { OutlineEdgesRegionPlain(r); });
    AddRegion(
        "SharpenRegion", kNeighbourMeanGoal, [](const PixelRegion &r) { SharpenRegion(r); },
        [](const PixelRegion &r) { SharpenRegionPlain(r); });
    // This is a single pass of the routine; Refine counts it 20 times.
    AddRegion(
        "SelectiveBlurRegion", kNeighbourMeanGoal, [](const PixelRegion &r) { SelectiveBlurRegion(r); },
        [](const PixelRegion &r) {
            PictureCopy scratch(r.height, r.stride);
            SelectiveBlurRegionPlain(r, scratch.Data());
        });
    AddRegion(
        "OutlierBlendRegion", kNeighbourMeanGoal, [](const PixelRegion &r) { OutlierBlendRegion(r, 30); },
        [](const PixelRegion &r) { OutlierBlendRegionPlain(r, 30); });
    AddRegion(
        "SmearRegion", 0, [](const PixelRegion &r) { SmearRegion(r, 0.0196078f); },
        [](const PixelRegion &r) { SmearRegionPlain(r, 0.0196078f); });

    // ---- the program's own effects ----
    AddRegion(
        "EnhanceRegion", kPerPixelGoal, [](const PixelRegion &r) { EnhanceRegion(r); },
        [](const PixelRegion &r) { EnhanceRegionPlain(r); });
    AddRegion(
        "AgeRegion", kPerPixelGoal, [](const PixelRegion &r) { AgeRegion(r); },
        [](const PixelRegion &r) { AgeRegionPlain(r); });
    AddRegion(
        "DarkenRegion", kPerPixelGoal, [](const PixelRegion &r) { DarkenRegion(r); },
        [](const PixelRegion &r) { DarkenRegionPlain(r); });
    AddRegion(
        "BrightenRegion", kPerPixelGoal, [](const PixelRegion &r) { BrightenRegion(r); },
        [](const PixelRegion &r) { BrightenRegionPlain(r); });
    AddTurn("TurnLeft", TurnLeft, TurnLeftPlain);
    AddTurn("TurnRight", TurnRight, TurnRightPlain);
    // Registered by hand because a fade needs two pictures and a strength, which neither AddRegion
    // nor AddTurn can pass on.
    RegisterTimed("FadeImage", kFastRepetitions, [](benchmark::State &state) { TimeFade(state, FadeImage); });
    RegisterTimed("FadeImage" + kPlainSuffix, kPlainRepetitions,
                  [](benchmark::State &state) { TimeFade(state, FadeImagePlain); });
    TableRow fade;
    // Has to match the name registered above, with the plain timing under the same name plus
    // kPlainSuffix.
    fade.name = "FadeImage";
    fade.hasPlain = true;
    fade.maxPasses = kPerPixelGoal;
    AddTableRow(fade);
}
