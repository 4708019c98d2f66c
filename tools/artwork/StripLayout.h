// SPDX-License-Identifier: GPL-3.0-or-later
// StripLayout.h - where things sit on the 120-pixel button panel, in
// client coordinates. The button positions are fixed by the program; the
// face sizes are chosen here so that each pair sits symmetrically about
// the panel's centre line (x = 60) and no two faces touch, not even on
// the edge pixel that the hit test includes.
#pragma once

#include <QRect>

namespace layout {

constexpr int kStripWidth = 120;
constexpr int kStripHeight = 540;
constexpr int kZoomStripTop = 374;
constexpr int kSaveStripTop = 446;

constexpr QRect kEnhance{33, 115, 54, 88};
constexpr QRect kAge{33, 213, 54, 28};
constexpr QRect kDarken{20, 248, 30, 30};
constexpr QRect kBrighten{70, 248, 30, 30};
constexpr QRect kRotateLeft{18, 314, 32, 32};
constexpr QRect kRotateRight{70, 314, 32, 32};
constexpr QRect kZoomOut{21, 387, 29, 29};
constexpr QRect kZoomIn{70, 387, 29, 29};
constexpr QRect kUndo{26, 469, 68, 28};
constexpr QRect kSave{26, 502, 68, 28};

// The cards that group the buttons, and the caption above each card.
struct CardGroup {
    const char *caption;
    QRect card;
};
constexpr int kCardLeft = 8;
constexpr int kCardWidth = kStripWidth - 2 * kCardLeft;
constexpr CardGroup kGroups[] = {
    {"EFFECTS", {kCardLeft, 104, kCardWidth, 182}},
    {"TURN", {kCardLeft, 305, kCardWidth, 50}},
    {"ZOOM", {kCardLeft, 378, kCardWidth, 47}},
    {"FILE", {kCardLeft, 460, kCardWidth, 79}},
};

// The OK and Cancel faces, and the Fade Effects panel they share.
constexpr int kDialogButtonWidth = 72;
constexpr int kDialogButtonHeight = 24;
constexpr int kFadePanelWidth = 250;
constexpr int kFadePanelHeight = 300;

}  // namespace layout
