// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainButtonActions.h"

#include "EditSteps.h"
#include "MainButtonLayout.h"
#include "MainWindowView.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "StatusText.h"
#include "ViewCommands.h"

namespace {

// Runs a change through the undo history and shows the result.
void ApplyStep(MainWindowState &state, std::unique_ptr<EditStep> step) {
    if (!state.working.IsValid()) return;
    // When Apply returns false the view is left as it was.
    if (state.history.Apply(std::move(step), state.working, state.backup)) RebuildView(state);
}

void SaveOverOwnFile(MainWindowState &state) {
    if (!state.working.IsValid()) return;
    std::string error;
    // The button asks nothing, so all metadata is kept and no JPEG quality is passed.
    if (!SavePhoto(state.working, state.photoPath, error,
                   {.metadata = state.metadata, .keeping = MetadataKeeping::All, .jpegQuality = std::nullopt})) {
        ReportError("Couldn't save image!\n" + state.photoPath + ": " + error);
        return;
    }
    // Reached only once the file is written. The backup takes the working pixels first, because
    // MarkSaved is handed the backup.
    state.backup.CopyFrom(state.working);
    state.history.MarkSaved(state.backup);
    state.statusText = FormatSavedText(state.photoPath, state.working);
}

}  // namespace

void CarryOutButtonAction(MainWindowState &state, int slot) {
    switch (slot) {
        case kEnhanceSlot: ApplyStep(state, MakeQuickEffectStep("Enhance", EnhanceRegion)); break;
        case kAgeSlot: ApplyStep(state, MakeQuickEffectStep("Age", AgeRegion)); break;
        case kBrightenSlot: ApplyStep(state, MakeQuickEffectStep("Brighten", BrightenRegion)); break;
        case kDarkenSlot: ApplyStep(state, MakeQuickEffectStep("Darken", DarkenRegion)); break;
        // Each turn is handed over together with its opposite.
        case kRotateLeftSlot: ApplyStep(state, MakeTurnStep("Rotate Left", TurnLeft, TurnRight)); break;
        case kRotateRightSlot: ApplyStep(state, MakeTurnStep("Rotate Right", TurnRight, TurnLeft)); break;
        // Up to the fitted size the panel's own steps; beyond it the View menu's.
        case kZoomInSlot:
            // Above 0 the View menu's step is used and its result ignored, since the main loop and
            // the panel keys repaint after the action anyway. At 0 the panel's own step changes
            // state.zoom, and the view is rebuilt only if that step succeeded.
            if (state.scale > 0)
                ZoomViewIn(state);
            else if (ZoomIn(state.zoom))
                RebuildView(state);
            break;
        case kZoomOutSlot:
            if (state.scale > 0)
                ZoomViewOut(state);
            else if (ZoomOut(state.zoom))
                RebuildView(state);
            break;
        case kSaveSlot: SaveOverOwnFile(state); break;
        // This button does not step back through the history: it applies a new step made from the
        // photo's path, which goes through the history like the other changes.
        case kUndoSlot: ApplyStep(state, MakeReloadStep(state.photoPath)); break;
        default: break;
    }
}
