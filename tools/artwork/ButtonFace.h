// SPDX-License-Identifier: GPL-3.0-or-later
// ButtonFace.h - the two looks of a button: raised (normal face, "0") and
// sunken with an accent ring (pressed face, "1"). The content (glyph and
// label) is drawn by a callback into the face's box; on the pressed face
// it is shifted one pixel down and right, as if pushed in.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

enum class FaceState { Normal, Pressed };

using FaceContent = std::function<void(QPainter &painter, const QRectF &box, FaceState state)>;

// A dialog button's word, centred in the interface's bold sans, in
// `normal` at rest and `pressed` while held.
FaceContent Word(QString word, QColor normal, QColor pressed);

// A button on the dark panel; its corners show the card colour behind it.
// `size` is in 1x units; the face is drawn at `scale` (1 or 2).
QImage DrawPanelButton(QSize size, FaceState state, const FaceContent &content, int scale);

// A button on a light dialog panel: `primary` is the filled OK style,
// otherwise the outlined Cancel style.
QImage DrawDialogButton(QSize size, FaceState state, bool primary, const FaceContent &content, int scale);

// A button on the effect windows' dark panel: `primary` is the amber OK
// style, otherwise the slate Cancel style of the main panel's buttons.
QImage DrawDarkDialogButton(QSize size, FaceState state, bool primary, const FaceContent &content, int scale);
