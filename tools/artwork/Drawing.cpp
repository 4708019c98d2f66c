// SPDX-License-Identifier: GPL-3.0-or-later
#include "Drawing.h"

#include <QPen>

// Supplies the canvas, whole-pixel fills, fonts and pens that the pictures are built from.
// MakeCanvas sizes the image in device pixels and then sets the ratio, so at scale 2 a 16 x 8
// canvas holds 32 x 16 pixels but is still painted with 16 x 8 coordinates. Helpers that change
// the hints, font or pen of a painter put them back, whereas BeginSmoothPainting leaves the
// painter open and the caller must end it before handing the image on.
QImage MakeCanvas(int width, int height, const QColor &fill, int scale) {
    QImage canvas(width * scale, height * scale, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(fill);
    return canvas;
}

void BeginSmoothPainting(QPainter &painter, QImage &canvas) {
    painter.begin(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void FillPixels(QPainter &painter, const QRect &area, const QColor &colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, colour);
    painter.restore();
}

void OutlinePixels(QPainter &painter, const QRect &area, const QColor &colour) {
    // The last column and row inside the area: x = 2 with a width of 10 gives 11, so the line
    // never spills outside.
    const int right = area.x() + area.width() - 1, bottom = area.y() + area.height() - 1;
    FillPixels(painter, QRect(area.x(), area.y(), area.width(), 1), colour);
    FillPixels(painter, QRect(area.x(), bottom, area.width(), 1), colour);
    FillPixels(painter, QRect(area.x(), area.y(), 1, area.height()), colour);
    FillPixels(painter, QRect(right, area.y(), 1, area.height()), colour);
}

QFont InterfaceFont(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont CaptionFont() {
    QFont font = InterfaceFont(9, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

void DrawCentredText(QPainter &painter, const QRectF &box, const QString &text, const QFont &font,
                     const QColor &colour) {
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QPen RoundPen(const QColor &colour, qreal width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
