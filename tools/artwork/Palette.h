// SPDX-License-Identifier: GPL-3.0-or-later
// Palette.h - the skin's colours. One dark slate family for the button
// panel, one light grey family for the frame and the dialogs, and a
// single amber accent for highlights and the pressed state.
#pragma once

#include <QColor>

namespace palette {

// Button panel (dark).
inline const QColor kPanel{0x1E, 0x25, 0x2E};
inline const QColor kPanelEdge{0x10, 0x14, 0x1A};
inline const QColor kCard{0x28, 0x31, 0x3E};
inline const QColor kCardEdge{0x34, 0x3F, 0x4E};
inline const QColor kCaption{0x80, 0x8C, 0x9D};
inline const QColor kDivider{0x2C, 0x35, 0x42};

// Raised button faces on the panel.
inline const QColor kFaceTop{0x44, 0x50, 0x63};
inline const QColor kFaceBottom{0x35, 0x3F, 0x4F};
inline const QColor kFaceHighlight{0x5A, 0x67, 0x7B};
inline const QColor kFaceBorder{0x12, 0x17, 0x1E};
inline const QColor kGlyph{0xE8, 0xEC, 0xF1};
inline const QColor kGlyphMuted{0xB4, 0xBE, 0xCB};

// Pressed faces: sunken and ringed in the accent.
inline const QColor kSunken{0x15, 0x1A, 0x21};
inline const QColor kSunkenShadow{0x0A, 0x0D, 0x11};

inline const QColor kAccent{0xF0, 0xA7, 0x3A};
inline const QColor kAccentDeep{0xC9, 0x7F, 0x1A};

// Frame round the photo and the status bar (light).
inline const QColor kCanvas{0xFF, 0xFF, 0xFF};
inline const QColor kFrameBand{0xE7, 0xEA, 0xEE};
inline const QColor kFrameLine{0xC3, 0xC9, 0xD1};
inline const QColor kStatusFill{0xF3, 0xF4, 0xF6};

// Dialog panels: the Properties window paints its face in this grey, so
// the Fade Effects panel and the OK and Cancel faces use it too.
inline const QColor kDialogFace{220, 220, 220};
inline const QColor kDialogLight{240, 240, 240};
inline const QColor kDialogShade{200, 200, 200};
inline const QColor kDialogWell{206, 206, 206};
inline const QColor kDialogWellEdge{176, 176, 176};
inline const QColor kDialogText{0x2A, 0x31, 0x3B};
inline const QColor kLightButton{0xF6, 0xF7, 0xF8};
inline const QColor kLightButtonEdge{0x9A, 0xA3, 0xAF};
inline const QColor kLightButtonPressed{0xC6, 0xCB, 0xD2};

// Sepia tones of the Age button.
inline const QColor kSepiaLight{0xEA, 0xD5, 0xB0};
inline const QColor kSepiaMid{0xB0, 0x82, 0x50};
inline const QColor kSepiaDark{0x5E, 0x3C, 0x1C};

inline const QColor kMoon{0xC8, 0xD3, 0xE2};

}  // namespace palette
