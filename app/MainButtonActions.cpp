#include "MainButtonActions.h"

#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "MessageReport.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "WholeRegion.h"

namespace {

void ApplyQuickEffect(MainWindowState &state, QuickEffect effect) {
    Image &photo = state.working;
    if (!photo.IsValid()) return;
    effect(WholeRegionOf(photo));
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
    if (!state.working.SaveToName()) {
        ReportError("Couldn't save image!");
        return;
    }
    state.backup.CopyFrom(state.working);
}

void Undo(MainWindowState &state) {
    if (!state.working.IsValid()) return;
    state.working.Reload();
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
