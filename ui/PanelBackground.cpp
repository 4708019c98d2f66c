// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelBackground.h"

#include <limits>

namespace {

// The button panel's save and zoom sections sit at fixed heights.
constexpr int64_t kSaveStripTop = 446;
// Both heights are for scale 1; BuildBackground multiplies by the scale before taking off the
// rise, so at scale 2 and rise 10 this strip starts at 374 * 2 - 10 = 738.
constexpr int64_t kZoomStripTop = 374;

// Widened to signed 64 bits so that a tile larger than the window gives a negative position
// instead of wrapping.
int64_t WidthOf(const Image &tile) { return tile.Width(); }
int64_t HeightOf(const Image &tile) { return tile.Height(); }

// The size checks also keep DrawDown and DrawAcross from dividing by zero.
bool IsDrawable(const Image *tile) { return tile && tile->IsValid() && tile->Width() > 0 && tile->Height() > 0; }

void DrawTile(const Image *tile, Image &background, int64_t x, int64_t y) {
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min(), kHighest = std::numeric_limits<int32_t>::max();
    // A position outside the 32-bit range is dropped, because the casts below would change it.
    if (!IsDrawable(tile) || x < kLowest || x > kHighest || y < kLowest || y > kHighest) return;
    tile->DrawInto(background, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// One tile after another along an edge, from the start up to and including
// the one that begins at or past the end.
void DrawDown(const Image *tile, Image &background, int64_t x, int64_t height) {
    if (!IsDrawable(tile)) return;
    // With height 100 and a 40-pixel tile, i runs from 0 to 2 and tiles start at 0, 40 and 80.
    for (int64_t i = 0; i <= height / HeightOf(*tile); ++i) DrawTile(tile, background, x, i * HeightOf(*tile));
}

void DrawAcross(const Image *tile, Image &background, int64_t y, int64_t width) {
    if (!IsDrawable(tile)) return;
    for (int64_t i = 0; i <= width / WidthOf(*tile); ++i) DrawTile(tile, background, i * WidthOf(*tile), y);
}

}  // namespace

void BuildBackground(Image &background, const PanelArtwork &artwork, uint32_t clientWidth, uint32_t clientHeight,
                     uint32_t statusBarHeight, uint32_t panelRise, uint32_t scale) {
    background.CreateWithAlpha(clientWidth, clientHeight);
    background.ClearToWhite();
    const int64_t width = clientWidth, height = clientHeight, statusBar = statusBarHeight;
    // The 0 for an undrawable tile only avoids dereferencing it; DrawTile then skips that tile.
    const auto rightEdge = [&](const Image *tile) { return IsDrawable(tile) ? width - WidthOf(*tile) : 0; };
    const auto bottomEdge = [&](const Image *tile) {
        return IsDrawable(tile) ? height - HeightOf(*tile) - statusBar : 0;
    };

    // Order matters from here on: corners go over the ends of the edges, and the panel strips come
    // last, over the left edge.
    DrawDown(artwork.right, background, rightEdge(artwork.right), height);
    DrawAcross(artwork.bottom, background, bottomEdge(artwork.bottom), width);
    DrawDown(artwork.left, background, 0, height);
    DrawAcross(artwork.top, background, 0, width);
    DrawTile(artwork.topRight, background, rightEdge(artwork.topRight), 0);
    DrawTile(artwork.bottomRight, background, rightEdge(artwork.bottomRight), bottomEdge(artwork.bottomRight));
    DrawTile(artwork.bottomLeft, background, 0, bottomEdge(artwork.bottomLeft));
    const int64_t rise = panelRise;
    DrawTile(artwork.strip, background, 0, -rise);
    DrawTile(artwork.saveStrip, background, 0, kSaveStripTop * scale - rise);
    DrawTile(artwork.zoomStrip, background, 0, kZoomStripTop * scale - rise);
}
