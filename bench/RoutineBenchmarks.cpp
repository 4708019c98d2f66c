// Timings of the effect routines, the quick effects, the turns and the
// fade, each beside its plain form where one is kept.
#include <cstring>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "BenchTable.h"
#include "Effects.h"
#include "Fade.h"
#include "ImagePlainRoutines.h"
#include "LineAndPaint.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "SharpenRegion.h"
#include "NeighbourMeanRows.h"
#include "SelectiveBlurRegion.h"
#include "OutlierBlendRegion.h"
#include "SmearRegion.h"
#include "SaturationRegion.h"
#include "ThresholdRegion.h"
#include "ScatterDots.h"
#include "PlainRoutines.h"
#include "PictureCopy.h"

namespace {

constexpr double kPerPixelGoal = 2;
constexpr double kNeighbourMeanGoal = 8;

// One in-place read-and-write pass over every byte: the unit of the table.
void MemoryPass(uint8_t *bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(bytes[i] + 1);
}

void AddRegion(const std::string &name, double goal, const RegionOperation &fast,
               const RegionOperation &plain = nullptr) {
    RegisterTimed(name, kFastRepetitions, [fast](benchmark::State &state) { TimeOnWorkPhoto(state, fast); });
    if (plain)
        RegisterTimed(name + kPlainSuffix, kPlainRepetitions,
                      [plain](benchmark::State &state) { TimeOnWorkPhoto(state, plain); });
    TableRow row;
    row.name = name;
    row.hasPlain = plain != nullptr;
    row.maxPasses = goal;
    AddTableRow(row);
}

// Routines with a second picture get the untouched photo as `other`.
const uint8_t *Other() { return BenchPhoto().Pixels(); }

void TimeTurn(benchmark::State &state, bool (*turn)(Image &)) {
    for (auto _ : state) {
        state.PauseTiming();
        Image picture;
        picture.CopyFrom(BenchPhoto());
        state.ResumeTiming();
        turn(picture);
        benchmark::ClobberMemory();
        state.PauseTiming();
        picture.Destroy();
        state.ResumeTiming();
    }
}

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

void RegisterRoutineBenchmarks() {
    // The unit of the whole table: timed more often, so that one disturbed
    // run does not move every figure.
    RegisterTimed(kMemoryPassName, 3 * kFastRepetitions, [](benchmark::State &state) {
        TimeOnWorkPhoto(state, [](uint8_t *pixels, uint32_t, uint32_t height, int32_t stride) {
            MemoryPass(pixels, static_cast<size_t>(height) * stride);
        });
    });
    AddPlainTableRow(kMemoryPassName);

    // ---- tone, blend and blur (effects/) ----
    AddRegion(
        "InvertRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { InvertRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { InvertRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "OffsetRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OffsetRegion(p, 0, 0, w, h, w, h, s, 30); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OffsetRegionPlain(p, 0, 0, w, h, w, h, s, 30); });
    AddRegion(
        "ContrastRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { ContrastRegion(p, 0, 0, w, h, w, h, s, 1.5f); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { ContrastRegionPlain(p, 0, 0, w, h, w, h, s, 1.5f); });
    AddRegion(
        "BlendRegions", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { BlendRegions(p, Other(), 0, 0, w, h, w, h, s, 0.5f); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            BlendRegionsPlain(p, Other(), 0, 0, w, h, w, h, s, 0.5f);
        });
    AddRegion(
        "OverlayRegions", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OverlayRegions(p, Other(), 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OverlayRegionsPlain(p, Other(), 0, 0, w, h, w, h, s); });
    AddRegion(
        "NoiseRegion", 0,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NoiseRegion(p, 0, 0, w, h, w, h, s, 225); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NoiseRegionPlain(p, 0, 0, w, h, w, h, s, 225); });
    AddRegion(
        "SaturationRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SaturationRegion(p, 0, 0, w, h, w, h, s, 1.0f); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SaturationRegionPlain(p, 0, 0, w, h, w, h, s, 1.0f); });
    AddRegion(
        "ThresholdRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { ThresholdRegion(p, 0, 0, w, h, w, h, s, 225); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { ThresholdRegionPlain(p, 0, 0, w, h, w, h, s, 225); });
    // Pointillism's dot step: no goal of its own (its order of draws is
    // fixed), timed for the plug-in's plain sum.
    AddRegion(
        "ScatterDots", 0,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { ScatterDots(p, 0, 0, w, h, static_cast<int32_t>(h), s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            ScatterDotsPlain(p, 0, 0, w, h, static_cast<int32_t>(h), s);
        });
    AddRegion(
        "NeighbourBlur", 6, [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NeighbourBlur(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NeighbourBlurPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "NeighbourBlurInPlace", 20,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NeighbourBlurInPlace(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { NeighbourBlurInPlacePlain(p, 0, 0, w, h, w, h, s); });
    AddRegion("GlowOverlayRegion (lift 252)", 0, [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
        GlowOverlayRegion(p, 0, 0, w, h, w, h, s, 252, NeighbourBlurInPlace);
    });

    // ---- neighbourhood means ----
    AddRegion(
        "PosterizeRegion", kNeighbourMeanGoal + 20,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { PosterizeRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            PictureCopy scratch(h, s);
            PosterizeRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
        });
    AddRegion(
        "CarveRegion", kNeighbourMeanGoal + 20,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { CarveRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            PictureCopy scratch(h, s);
            CarveRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
        });
    AddRegion(
        "OutlineRegion edge measure", kNeighbourMeanGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OutlineEdgesRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OutlineEdgesRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "SharpenRegion", kNeighbourMeanGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SharpenRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SharpenRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "SelectiveBlurRegion", kNeighbourMeanGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SelectiveBlurRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            PictureCopy scratch(h, s);
            SelectiveBlurRegionPlain(p, scratch.Data(), 0, 0, w, h, w, h, s);
        });
    AddRegion(
        "OutlierBlendRegion", kNeighbourMeanGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { OutlierBlendRegion(p, 0, 0, w, h, w, h, s, 30); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            OutlierBlendRegionPlain(p, 0, 0, w, h, w, h, s, 30);
        });
    AddRegion(
        "SmearRegion", 0,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { SmearRegion(p, 0, 0, w, h, w, h, s, 0.0196078f); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) {
            SmearRegionPlain(p, 0, 0, w, h, w, h, s, 0.0196078f);
        });

    // ---- the program's own effects ----
    AddRegion(
        "EnhanceRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { EnhanceRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { EnhanceRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "AgeRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { AgeRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { AgeRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "DarkenRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { DarkenRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { DarkenRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddRegion(
        "BrightenRegion", kPerPixelGoal,
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { BrightenRegion(p, 0, 0, w, h, w, h, s); },
        [](uint8_t *p, uint32_t w, uint32_t h, int32_t s) { BrightenRegionPlain(p, 0, 0, w, h, w, h, s); });
    AddTurn("TurnLeft", TurnLeft, TurnLeftPlain);
    AddTurn("TurnRight", TurnRight, TurnRightPlain);
    RegisterTimed("FadeImage", kFastRepetitions, [](benchmark::State &state) { TimeFade(state, FadeImage); });
    RegisterTimed("FadeImage" + kPlainSuffix, kPlainRepetitions,
                  [](benchmark::State &state) { TimeFade(state, FadeImagePlain); });
    TableRow fade;
    fade.name = "FadeImage";
    fade.hasPlain = true;
    fade.maxPasses = kPerPixelGoal;
    AddTableRow(fade);
}
