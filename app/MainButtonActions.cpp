#include "MainButtonActions.h"

#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "QuickEffects.h"
#include "Rotation.h"

namespace {

using RegionEffect = void (*)(uint8_t *, uint32_t, uint32_t, uint32_t, uint32_t, int32_t, int32_t, int32_t);

void ApplyQuickEffect(MainWindowState &state, RegionEffect effect) {
    Image &photo = state.working;
    if (!photo.IsValid()) return;
    effect(photo.Pixels(), 0, 0, photo.Width(), photo.Height(), static_cast<int32_t>(photo.Width()),
           static_cast<int32_t>(photo.Height()), photo.Stride());
    RebuildView(state);
}

using Turn = bool (*)(Image &);

// The backup picture turns with the working picture, so that fading
// always mixes pictures of the same orientation: both turn or neither.
void TurnBoth(MainWindowState &state, Turn turn, Turn turnBack) {
    if (!turn(state.working)) return;
    if (!turn(state.backup)) turnBack(state.working);
    RebuildView(state);
}

void SaveOverOwnFile(MainWindowState &state) {
    if (!state.working.IsValid()) return;
    std::string error;
    if (!SavePhoto(state.working, state.working.Name(), error, {.metadata = state.metadata})) {
        ReportError("Couldn't save image!\n" + error);
        return;
    }
    state.backup.CopyFrom(state.working);
}

void Undo(MainWindowState &state) {
    if (!state.working.IsValid()) return;
    ReloadPhoto(state.working);
    RebuildView(state);
}

}  // namespace

void CarryOutButtonAction(MainWindowState &state, int slot) {
    switch (slot) {
        case kEnhanceSlot: ApplyQuickEffect(state, EnhanceRegion); break;
        case kAgeSlot: ApplyQuickEffect(state, AgeRegion); break;
        case kBrightenSlot: ApplyQuickEffect(state, BrightenRegion); break;
        case kDarkenSlot: ApplyQuickEffect(state, DarkenRegion); break;
        case kRotateLeftSlot: TurnBoth(state, TurnLeft, TurnRight); break;
        case kRotateRightSlot: TurnBoth(state, TurnRight, TurnLeft); break;
        case kZoomInSlot:
            if (ZoomIn(state.zoom)) RebuildView(state);
            break;
        case kZoomOutSlot:
            if (ZoomOut(state.zoom)) RebuildView(state);
            break;
        case kSaveSlot: SaveOverOwnFile(state); break;
        case kUndoSlot: Undo(state); break;
        default: break;
    }
}
