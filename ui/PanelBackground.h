// SPDX-License-Identifier: GPL-3.0-or-later
// PanelBackground.h - the main window's frame and button panel, composed
// from artwork tiles for any client size.
#pragma once

#include <cstdint>

#include "Image.h"

// The tiles (not owned). A missing or empty tile is left out.
struct PanelArtwork {
    const Image *strip, *topRight, *bottomRight, *bottomLeft, *top, *right, *bottom, *left, *saveStrip, *zoomStrip;
};

// Makes `background` a white 4-byte picture of the client size and draws
// the edges, corners and the left button panel into it. The status bar
// (the bottom `statusBarHeight` rows) is painted by the window itself. The
// panel's strips are drawn `panelRise` pixels higher (a short client area).
// At a `scale` of 2 every size is in device pixels, twice the client's,
// and the tiles are the 2x artwork.
void BuildBackground(Image &background, const PanelArtwork &artwork, uint32_t clientWidth, uint32_t clientHeight,
                     uint32_t statusBarHeight, uint32_t panelRise = 0, uint32_t scale = 1);
