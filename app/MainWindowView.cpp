// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowView.h"

#include <cmath>
#include <string>
#include "PanelBackground.h"

#include "StatusText.h"
#include "ViewGeometry.h"
#include "ViewSampling.h"

namespace {

constexpr int32_t kStatusTextX = 10;
constexpr int32_t kStatusTextRise = 20;
constexpr int32_t kStatusTextPoints = 10;
// The zoom level sits this far from the right-hand end of the status bar.
constexpr int32_t kZoomTextInset = 70;
// The frame picture is this much larger than the photo; only the part
// round the photo is black, the rest white, so an AND leaves it unseen.
constexpr uint32_t kFrameExtra = 7;

PanelArtwork PanelArtworkOf(const MainWindowState &state) {
    const PanelPictures &panel = state.panel;
    return {&panel.strip, &panel.topRight, &panel.bottomRight, &panel.bottomLeft, &panel.top,
            &panel.right, &panel.bottom,   &panel.left,        &state.saveStrip,  &state.zoomStrip};
}

// Black where x <= width + 1 and y <= height + 1, white elsewhere: drawn
// with AND one pixel up and left of the photo, the photo then covers all
// of the black but a 1-pixel line round it.
void BuildFrame(Image &frame, uint32_t width, uint32_t height) {
    frame.CreateWithAlpha(width + kFrameExtra, height + kFrameExtra);
    for (uint32_t x = 0; x < frame.Width(); ++x) {
        for (uint32_t y = 0; y < frame.Height(); ++y) {
            const uint8_t level = (x <= width + 1 && y <= height + 1) ? 0 : 255;
            frame.PutPixel(x, y, level, level, level);
        }
    }
}

void DrawStatusBar(MainWindowState &state) {
    const Image &tile = state.statusBar;
    Image &target = state.backBuffer;
    if (tile.Width() == 0) return;
    const int32_t y = static_cast<int32_t>(target.Height()) - static_cast<int32_t>(tile.Height());
    for (uint32_t i = 0; i <= target.Width() / tile.Width(); ++i)
        tile.DrawInto(target, static_cast<int32_t>(i * tile.Width()), y);
}

void DrawFilteringSign(MainWindowState &state, PhotoPosition position) {
    const Image &sign = state.filtering;
    const int32_t left =
        position.left + (static_cast<int32_t>(state.display.Width()) - static_cast<int32_t>(sign.Width())) / 2;
    const int32_t top =
        position.top + (static_cast<int32_t>(state.display.Height()) - static_cast<int32_t>(sign.Height())) / 2;
    sign.DrawInto(state.backBuffer, left, top);
}

}  // namespace

void ResizeClientArea(MainWindowState &state, uint32_t clientWidth, uint32_t clientHeight) {
    state.backBuffer.CreateWithAlpha(clientWidth, clientHeight);
    const uint32_t rise = PanelRise(clientHeight, state.statusBar.Height());
    BuildBackground(state.background, PanelArtworkOf(state), clientWidth, clientHeight, state.statusBar.Height(), rise);
    if (rise != state.panelRise) {
        state.panelRise = rise;
        PlaceButtons(state);
    }
}

const Image &ShownPicture(const MainWindowState &state) {
    if (state.overridePicture && state.overridePicture->IsValid()) return *state.overridePicture;
    if (state.showingKept && state.backup.IsValid()) return state.backup;
    return state.working;
}

namespace {

DisplaySize FittedSize(const MainWindowState &state, const Image &shown, float zoom) {
    return FitDisplaySize(static_cast<int32_t>(state.backBuffer.Width()),
                          static_cast<int32_t>(state.backBuffer.Height()),
                          static_cast<int32_t>(state.statusBar.Height()), shown.Width(), shown.Height(), zoom);
}

// Beyond "fit" only the part of the photo inside the room is sampled.
DisplaySize BuildScaledDisplay(MainWindowState &state, const Image &shown) {
    const ViewRoom room = PhotoRoom(state);
    state.centre = KeepCentreInPhoto(state.centre, state.scale, room, shown.Width(), shown.Height());
    const auto Shown = [&](uint32_t photo, int32_t roomLength) {
        return static_cast<uint32_t>(std::max(0.0, std::min<double>(std::floor(photo * state.scale), roomLength)));
    };
    const DisplaySize size{Shown(shown.Width(), room.width), Shown(shown.Height(), room.height)};
    if (!SampleView(shown, state.centre, state.scale, size.width, size.height, state.display)) return {};
    return size;
}

DisplaySize BuildFittedDisplay(MainWindowState &state, const Image &shown) {
    const DisplaySize size = FittedSize(state, shown, state.zoom);
    if (size.width == 0 || size.height == 0) return {};
    if (!SampleScaled(shown, size.width, size.height, state.display)) state.display.CopyFrom(shown);
    return size;
}

std::string ZoomText(double scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))) + "%"; }

}  // namespace

ViewRoom PhotoRoom(const MainWindowState &state) {
    return {static_cast<int32_t>(state.backBuffer.Width()) - kHorizontalMargins,
            static_cast<int32_t>(state.backBuffer.Height()) - static_cast<int32_t>(state.statusBar.Height()) -
                kVerticalMargins};
}

double FitScale(const MainWindowState &state) {
    const Image &shown = ShownPicture(state);
    if (shown.Width() == 0) return 0;
    return static_cast<double>(FittedSize(state, shown, kZoomStart).width) / shown.Width();
}

double CurrentScale(const MainWindowState &state) {
    const Image &shown = ShownPicture(state);
    if (state.scale > 0 || shown.Width() == 0) return state.scale;
    return static_cast<double>(state.display.Width()) / shown.Width();
}

bool RebuildView(MainWindowState &state) {
    if (!state.working.IsValid()) return false;
    const Image &shown = ShownPicture(state);
    const DisplaySize size = state.scale > 0 ? BuildScaledDisplay(state, shown) : BuildFittedDisplay(state, shown);
    if (size.width == 0 || size.height == 0) {
        state.display.Destroy();
        state.frame.Destroy();
    } else if (state.frame.Width() != size.width + kFrameExtra || state.frame.Height() != size.height + kFrameExtra) {
        BuildFrame(state.frame, size.width, size.height);
    }
    UpdateStatusText(state);
    state.zoomText = ZoomText(CurrentScale(state));
    return true;
}

void UpdateStatusText(MainWindowState &state) { state.statusText = FormatStatusText(state.photoPath, state.working); }

void ComposeWindow(MainWindowState &state) {
    Image &target = state.backBuffer;
    const uint32_t width = target.Width(), height = target.Height();
    const PhotoPosition position = PlacePhoto(width, height, {state.display.Width(), state.display.Height()});
    state.background.DrawInto(target, 0, 0);
    DrawStatusBar(state);
    target.DrawText(kStatusTextX, static_cast<int32_t>(height) - kStatusTextRise, state.statusText, kStatusTextPoints);
    if (state.working.IsValid())
        target.DrawText(static_cast<int32_t>(width) - kZoomTextInset, static_cast<int32_t>(height) - kStatusTextRise,
                        state.zoomText + " ", kStatusTextPoints);  // DrawText leaves out the last character
    state.frame.DrawMaskedInto(target, position.left - 1, position.top - 1);
    state.display.DrawInto(target, position.left, position.top);
    state.buttons.DrawAll(target);
    if (state.filteringSign) DrawFilteringSign(state, position);
}
