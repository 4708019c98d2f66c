// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowView.h"

#include <cmath>
#include <string>

#include "Artwork.h"
#include "PanelBackground.h"
#include "StatusText.h"
#include "ViewGeometry.h"
#include "ViewSampling.h"

namespace {

// These three are in client pixels; Compose multiplies them by the scale it draws at.
constexpr int32_t kStatusTextX = 10;
constexpr int32_t kStatusTextRise = 20;
constexpr int32_t kStatusTextPoints = 10;
// The zoom level sits this far from the right-hand end of the status bar.
constexpr int32_t kZoomTextInset = 70;
// The frame picture is this much larger than the photo; only the part
// round the photo is black, the rest white, so an AND leaves it unseen.
constexpr uint32_t kFrameExtra = 7;

// The result holds the pictures' addresses, so it must not outlive them; the callers here use it
// within a single BuildBackground call.
PanelArtwork PanelArtworkOf(const PanelPictures &panel, const Image &saveStrip, const Image &zoomStrip) {
    return {&panel.strip, &panel.topRight, &panel.bottomRight, &panel.bottomLeft, &panel.top,
            &panel.right, &panel.bottom,   &panel.left,        &saveStrip,        &zoomStrip};
}

// Black where x < width + 2 * line and y < height + 2 * line, white
// elsewhere: drawn with AND `line` pixels up and left of the photo, the
// photo then covers all of the black but a line `line` pixels wide round it.
void BuildFrame(Image &frame, uint32_t width, uint32_t height, uint32_t line = 1) {
    frame.CreateWithAlpha(width + kFrameExtra * line, height + kFrameExtra * line);
    for (uint32_t x = 0; x < frame.Width(); ++x) {
        for (uint32_t y = 0; y < frame.Height(); ++y) {
            // For a photo 400 wide and a line of 1, the frame is 407 wide with columns 0 to 401
            // black. Drawn one pixel to the left, the black runs one column past the photo on
            // either side, and the photo hides the 400 between.
            const uint8_t level = (x < width + 2 * line && y < height + 2 * line) ? 0 : 255;
            frame.PutPixel(x, y, level, level, level);
        }
    }
}

// The device background at the client size of the back buffer.
void BuildDeviceBackground(MainWindowState &state) {
    DeviceLook &device = state.device;
    const auto scale = static_cast<uint32_t>(device.scale);
    // The client size and the rise are scaled here, but the status bar's height is not: it is read
    // from the device artwork, which is already in device pixels.
    BuildBackground(device.background, PanelArtworkOf(device.panel, device.saveStrip, device.zoomStrip),
                    state.backBuffer.Width() * scale, state.backBuffer.Height() * scale, device.statusBar.Height(),
                    state.panelRise * scale, scale);
}

// The device display and frame for a display of `size` client pixels.
void BuildDeviceDisplay(MainWindowState &state, const Image &shown, DisplaySize size) {
    DeviceLook &device = state.device;
    const auto scale = static_cast<uint32_t>(device.scale);
    const uint32_t width = size.width * scale, height = size.height * scale;
    // Samples the shown picture itself rather than enlarging the client display, which keeps the
    // finer detail. Beyond "fit" the two scales multiply: 1.5 shown pixels per photo pixel at a
    // device scale of 2 makes 3 device pixels.
    const bool sampled = state.scale > 0
                             ? SampleView(shown, state.centre, state.scale * scale, width, height, device.display)
                             : SampleScaled(shown, width, height, device.display);
    // The frame goes together with the display, because without a photo on top its black area
    // would show as a filled rectangle.
    if (!sampled) {
        device.display.Destroy();
        device.frame.Destroy();
        return;
    }
    if (device.frame.Width() != width + kFrameExtra * scale || device.frame.Height() != height + kFrameExtra * scale)
        BuildFrame(device.frame, width, height, scale);
}

// What one composition of the window is drawn from: the client-pixel
// pictures, or the device pixel ones at `scale`.
struct WindowPictures {
    // References only: the struct is made for one Compose call and must not be kept.
    const Image &background, &statusBar, &display, &frame, &filtering;
    int32_t scale;
};

void DrawStatusBar(const Image &tile, Image &target) {
    // Guards the division below when the status bar artwork is missing.
    if (tile.Width() == 0) return;
    const int32_t y = static_cast<int32_t>(target.Height()) - static_cast<int32_t>(tile.Height());
    // The "<=" adds a tile for the remainder. A target 800 wide with tiles of 300 gets them at 0,
    // 300 and 600, the last running past the edge.
    for (uint32_t i = 0; i <= target.Width() / tile.Width(); ++i)
        tile.DrawInto(target, static_cast<int32_t>(i * tile.Width()), y);
}

void DrawFilteringSign(const WindowPictures &pictures, PhotoPosition position, Image &target) {
    const Image &sign = pictures.filtering;
    // The position is in client pixels and needs the scale; the picture sizes are already in the
    // target's pixels. The casts come before the subtraction because the sign may be wider than
    // the photo: 100 - 160 must give -30 after halving, not a huge unsigned number.
    const int32_t left = position.left * pictures.scale +
                         (static_cast<int32_t>(pictures.display.Width()) - static_cast<int32_t>(sign.Width())) / 2;
    const int32_t top = position.top * pictures.scale +
                        (static_cast<int32_t>(pictures.display.Height()) - static_cast<int32_t>(sign.Height())) / 2;
    sign.DrawInto(target, left, top);
}

// The buttons' faces: at a scale above 1, the 2x counterpart of the face
// each button shows, where the button is times the scale.
void DrawButtons(const MainWindowState &state, int32_t scale, Image &target) {
    if (scale == 1) return state.buttons.DrawAll(target);
    for (int slot = 0; slot < ButtonSet::kSlotCount; ++slot) {
        const Button &button = state.buttons.Slot(slot);
        // The button's state is the index into its three faces, so a larger value must not reach
        // the array; such a button is not drawn.
        const Image *face = button.state < 3 ? DeviceFaceOf(state, button.faces[button.state]) : nullptr;
        if (button.shown && face && face->IsValid())
            face->DrawInto(target, static_cast<int32_t>(button.x) * scale, static_cast<int32_t>(button.y) * scale);
    }
}

// Layout is worked out from the client-size back buffer and display even when the target is the
// device buffer, then multiplied by the scale. Both compositions thus put everything in the same
// place, where the hit tests expect it. Later drawing covers earlier drawing, so the order of the
// calls matters.
void Compose(const MainWindowState &state, const WindowPictures &pictures, Image &target) {
    const int32_t scale = pictures.scale;
    const uint32_t width = state.backBuffer.Width(), height = state.backBuffer.Height();
    const PhotoPosition position = PlacePhoto(width, height, {state.display.Width(), state.display.Height()});
    const int32_t textTop = (static_cast<int32_t>(height) - kStatusTextRise) * scale;
    pictures.background.DrawInto(target, 0, 0);
    DrawStatusBar(pictures.statusBar, target);
    target.DrawText(kStatusTextX * scale, textTop, state.statusText, kStatusTextPoints * scale);
    if (state.working.IsValid())
        target.DrawText((static_cast<int32_t>(width) - kZoomTextInset) * scale, textTop, state.zoomText + " ",
                        kStatusTextPoints * scale);  // DrawText leaves out the last character
    // Must come after the background, which the AND keeps wherever the frame is white, and before
    // the photo, which hides the black inside the line.
    pictures.frame.DrawMaskedInto(target, (position.left - 1) * scale, (position.top - 1) * scale);
    pictures.display.DrawInto(target, position.left * scale, position.top * scale);
    DrawButtons(state, scale, target);
    if (state.filteringSign) DrawFilteringSign(pictures, position, target);
}

}  // namespace

// Does not refit the photo: RebuildView reads the new size from the back buffer, so it has to run
// afterwards for the display to match.
void ResizeClientArea(MainWindowState &state, uint32_t clientWidth, uint32_t clientHeight) {
    state.backBuffer.CreateWithAlpha(clientWidth, clientHeight);
    const uint32_t rise = PanelRise(clientHeight, state.statusBar.Height());
    BuildBackground(state.background, PanelArtworkOf(state.panel, state.saveStrip, state.zoomStrip), clientWidth,
                    clientHeight, state.statusBar.Height(), rise);
    // The new rise is stored before PlaceButtons and BuildDeviceBackground run, since both read it
    // from the state.
    if (rise != state.panelRise) {
        state.panelRise = rise;
        PlaceButtons(state);
    }
    if (state.device.scale > 1) BuildDeviceBackground(state);
}

// A live preview wins over the before/after comparison, and a picture that is not valid falls
// through to the next choice. With no photo open the result can be an invalid picture, so callers
// check its width or the working picture first.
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
    // The corrected centre is stored back, so the device display is sampled round the same point.
    state.centre = KeepCentreInPhoto(state.centre, state.scale, room, shown.Width(), shown.Height());
    const auto Shown = [&](uint32_t photo, int32_t roomLength) {
        // A photo 1000 wide at scale 1.5 would need 1500 pixels and gets the room's 900; one 400
        // wide gets 600. In a tiny window the room can be negative, and the outer max turns that
        // into 0 before the cast to unsigned.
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

// Rounds to the nearest whole percent: 0.333 reads "33%" and 0.125 reads "13%".
std::string ZoomText(double scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))) + "%"; }

}  // namespace

ViewRoom PhotoRoom(const MainWindowState &state) {
    return {static_cast<int32_t>(state.backBuffer.Width()) - kHorizontalMargins,
            static_cast<int32_t>(state.backBuffer.Height()) - static_cast<int32_t>(state.statusBar.Height()) -
                kVerticalMargins};
}

// The scale at the starting zoom, whatever the user's zoom is now. A photo 4000 wide that fits at
// 600 gives 0.15; without a picture the result is 0.
double FitScale(const MainWindowState &state) {
    const Image &shown = ShownPicture(state);
    if (shown.Width() == 0) return 0;
    return static_cast<double>(FittedSize(state, shown, kZoomStart).width) / shown.Width();
}

// While the photo is fitted, the scale is measured from the display, so it is right only once the
// display has been built for the shown picture.
double CurrentScale(const MainWindowState &state) {
    const Image &shown = ShownPicture(state);
    if (state.scale > 0 || shown.Width() == 0) return state.scale;
    return static_cast<double>(state.display.Width()) / shown.Width();
}

// Returns false and touches nothing without a photo. True does not promise a visible one: when no
// room is left the pictures are emptied, yet the texts are still brought up to date.
bool RebuildView(MainWindowState &state) {
    if (!state.working.IsValid()) return false;
    const Image &shown = ShownPicture(state);
    const DisplaySize size = state.scale > 0 ? BuildScaledDisplay(state, shown) : BuildFittedDisplay(state, shown);
    if (size.width == 0 || size.height == 0) {
        state.display.Destroy();
        state.frame.Destroy();
        state.device.display.Destroy();
        state.device.frame.Destroy();
    } else {
        if (state.frame.Width() != size.width + kFrameExtra || state.frame.Height() != size.height + kFrameExtra)
            BuildFrame(state.frame, size.width, size.height);
        // Comes after the client display, whose size and corrected centre it uses.
        if (state.device.scale > 1) BuildDeviceDisplay(state, shown, size);
    }
    UpdateStatusText(state);
    state.zoomText = ZoomText(CurrentScale(state));
    return true;
}

// Describes the working picture, not the shown one, so a preview or comparison does not change the
// text.
void UpdateStatusText(MainWindowState &state) { state.statusText = FormatStatusText(state.photoPath, state.working); }

void ComposeWindow(MainWindowState &state) {
    Compose(state, {state.background, state.statusBar, state.display, state.frame, state.filtering, 1},
            state.backBuffer);
}

// The scale is stored first because both rebuilding steps read it. At 1 the device pictures are
// left alone, as resizing and rebuilding skip them too.
void UseDeviceScale(MainWindowState &state, int scale) {
    DeviceLook &device = state.device;
    device.scale = scale;
    if (scale == 1) return;
    if (!device.artworkLoaded) LoadDeviceArtwork(state);
    BuildDeviceBackground(state);
    RebuildView(state);
}

void ComposeDeviceWindow(MainWindowState &state) {
    DeviceLook &device = state.device;
    const auto scale = static_cast<uint32_t>(device.scale);
    const uint32_t width = state.backBuffer.Width() * scale, height = state.backBuffer.Height() * scale;
    // The buffer is kept from one repaint to the next and made anew only when the client size or
    // scale has changed.
    if (device.buffer.Width() != width || device.buffer.Height() != height || !device.buffer.IsValid())
        device.buffer.CreateWithAlpha(width, height);
    Compose(state, {device.background, device.statusBar, device.display, device.frame, device.filtering, device.scale},
            device.buffer);
}
