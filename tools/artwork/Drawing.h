// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing.h - small painting helpers shared by the artwork families.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

// An opaque picture of `width` x `height` 1x units at `scale` (1 or 2):
// `scale` device pixels to the unit, filled with one colour, ready to
// paint on in units.
QImage MakeCanvas(int width, int height, const QColor &fill, int scale);

// A painter with antialiasing on, for curves and text. Straight edges are
// drawn on whole pixels (see FillPixels, LinePixels) and stay crisp.
void BeginSmoothPainting(QPainter &painter, QImage &canvas);

// Fills exactly the pixels of `area` (in units), with no antialiasing.
void FillPixels(QPainter &painter, const QRect &area, const QColor &colour);
// A one-unit line round the inside of `area`.
void OutlinePixels(QPainter &painter, const QRect &area, const QColor &colour);

// The interface typeface at a pixel size.
QFont InterfaceFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont CaptionFont();

// Text centred in `box`.
void DrawCentredText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &colour);

// A round-capped stroke of `width` pixels.
QPen RoundPen(const QColor &colour, qreal width);
