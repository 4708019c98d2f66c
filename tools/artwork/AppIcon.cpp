// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: an amber V on a slate tile with a small sparkle.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Artwork.h"
#include "Drawing.h"
#include "Glyphs.h"
#include "Palette.h"

// Paints in 32-unit coordinates scaled to the requested pixels, back to front: tile, letter,
// sparkle. The overload with a scale calls this one for a larger image, then sets its pixel ratio.
QImage DrawAppIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts uninitialised, and the rounded tile leaves the corners uncovered.
    icon.fill(Qt::transparent);
    QPainter painter;
    BeginSmoothPainting(painter, icon);
    const qreal unit = size / 32.0;  // drawn on a 32-unit grid
    painter.scale(unit, unit);
    QLinearGradient tile(0, 0, 0, 32);
    tile.setColorAt(0, palette::kFaceTop);
    tile.setColorAt(1, palette::kPanel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 7, 7);
    QPainterPath letter;
    letter.moveTo(8, 9);
    letter.lineTo(15, 24);
    letter.lineTo(22.5, 8);
    painter.setPen(RoundPen(palette::kAccent, 4.2));
    // Otherwise the tile's gradient would fill the V, as Qt closes open paths when filling.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letter);
    DrawSparkle(painter, QPointF(24.5, 8.5), 4.5, palette::kGlyph);
    painter.end();
    return icon;
}

QImage DrawAppIcon(int size, int scale) {
    QImage icon = DrawAppIcon(size * scale);
    // Size 32 at scale 2 gives 64 pixels shown as 32. Set before painting, the ratio would scale
    // the drawing again.
    icon.setDevicePixelRatio(scale);
    return icon;
}
