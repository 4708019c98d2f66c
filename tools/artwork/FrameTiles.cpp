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

QImage Band(int width, int height, const QRect &line, int scale) {
    QImage tile = MakeCanvas(width, height, palette::kFrameBand, scale);
    QPainter painter(&tile);
    if (!line.isEmpty()) FillPixels(painter, line, palette::kFrameLine);
    return tile;
}

// The panel continues below the "strip" picture when the window is tall.
QImage PanelContinuation(int height, int scale) {
    QImage tile = MakeCanvas(layout::kStripWidth, height, palette::kPanel, scale);
    QPainter painter(&tile);
    FillPixels(painter, QRect(layout::kStripWidth - 1, 0, 1, height), palette::kPanelEdge);
    return tile;
}

QImage StatusBarTile(int scale) {
    QImage tile = MakeCanvas(kRepeat, 20, palette::kStatusFill, scale);
    QPainter painter(&tile);
    FillPixels(painter, QRect(0, 0, kRepeat, 1), palette::kFrameLine);
    return tile;
}

}  // namespace

std::vector<ArtworkPicture> FrameTilePictures() {
    return {
        {"top", [](int scale) { return Band(kRepeat, kBand, QRect(0, kBand - 1, kRepeat, 1), scale); }},
        {"right", [](int scale) { return Band(kBand, kRepeat, QRect(0, 0, 1, kRepeat), scale); }},
        {"bottom", [](int scale) { return Band(kRepeat, kBand, QRect(0, 0, kRepeat, 1), scale); }},
        {"left", [](int scale) { return PanelContinuation(kRepeat, scale); }},
        // The corners keep only the one unit where the two border lines meet.
        {"topright", [](int scale) { return Band(kBand, kBand, QRect(0, kBand - 1, 1, 1), scale); }},
        {"bottomright", [](int scale) { return Band(kBand, kBand, QRect(0, 0, 1, 1), scale); }},
        {"bottomleft", [](int scale) { return PanelContinuation(kBand, scale); }},
        {"statusbar", StatusBarTile},
    };
}
