// SPDX-License-Identifier: GPL-3.0-or-later
// Glyphs.h - the pictures on the buttons, each drawn about a centre point
// in whole pixels, so that they can be placed on faces of any size.
#pragma once

#include <QPainter>
#include <QPointF>

// A magic wand with sparkles, about 32 x 32.
void DrawWandGlyph(QPainter &painter, QPointF centre);
// A small photograph in sepia tones, 18 x 14.
void DrawSepiaPhotoGlyph(QPainter &painter, QPointF centre);
// A sun with eight rays, about 18 x 18.
void DrawSunGlyph(QPainter &painter, QPointF centre);
// A crescent moon, about 16 x 16.
void DrawMoonGlyph(QPainter &painter, QPointF centre);
// A circular arrow, about 18 x 18, turning anticlockwise or clockwise.
enum class Turn { Left, Right };
void DrawTurnGlyph(QPainter &painter, QPointF centre, Turn turn);
// A magnifier with a plus (zoomIn) or a minus inside, about 18 x 18.
void DrawMagnifierGlyph(QPainter &painter, QPointF centre, bool zoomIn);
// An arrow that bends back to the left, about 16 x 14.
void DrawUndoGlyph(QPainter &painter, QPointF centre);
// A floppy disk, 15 x 15.
void DrawDiskGlyph(QPainter &painter, QPointF centre);
// Two arcs chasing each other: work in progress, about 24 x 24.
void DrawBusyGlyph(QPainter &painter, QPointF centre);
// A four-pointed sparkle of the given radius.
void DrawSparkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour);
