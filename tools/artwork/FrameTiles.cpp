// SPDX-License-Identifier: GPL-3.0-or-later
// The tiles of the frame round the photo area and the status bar tile.
// The program repeats each edge tile along its edge from the top-left,
// so every tile is uniform along its edge and fits at any window size; a
// one-pixel line marks the border on the photo's side.
#include <QPainter>

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"
#include "StripLayout.h"

namespace {

constexpr int kBand = 8;     // thickness of the top, right and bottom edges
constexpr int kRepeat = 16;  // length of one tile along its edge

QImage Band(int width, int height, const QRect &line) {
    QImage tile = MakeCanvas(width, height, palette::kFrameBand);
    QPainter painter(&tile);
    if (!line.isEmpty()) FillPixels(painter, line, palette::kFrameLine);
    return tile;
}

// The panel continues below the "strip" picture when the window is tall.
QImage PanelContinuation(int height) {
    QImage tile = MakeCanvas(layout::kStripWidth, height, palette::kPanel);
    QPainter painter(&tile);
    FillPixels(painter, QRect(layout::kStripWidth - 1, 0, 1, height), palette::kPanelEdge);
    return tile;
}

QImage StatusBarTile() {
    QImage tile = MakeCanvas(kRepeat, 20, palette::kStatusFill);
    QPainter painter(&tile);
    FillPixels(painter, QRect(0, 0, kRepeat, 1), palette::kFrameLine);
    return tile;
}

}  // namespace

std::vector<ArtworkPicture> FrameTilePictures() {
    return {
        {"top", [] { return Band(kRepeat, kBand, QRect(0, kBand - 1, kRepeat, 1)); }},
        {"right", [] { return Band(kBand, kRepeat, QRect(0, 0, 1, kRepeat)); }},
        {"bottom", [] { return Band(kRepeat, kBand, QRect(0, 0, kRepeat, 1)); }},
        {"left", [] { return PanelContinuation(kRepeat); }},
        // The corners keep only the one pixel where the two border lines meet.
        {"topright", [] { return Band(kBand, kBand, QRect(0, kBand - 1, 1, 1)); }},
        {"bottomright", [] { return Band(kBand, kBand, QRect(0, 0, 1, 1)); }},
        {"bottomleft", [] { return PanelContinuation(kBand); }},
        {"statusbar", StatusBarTile},
    };
}
