// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glyphs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include "Drawing.h"
#include "Palette.h"

// Draws the symbols for the buttons from strokes and filled paths placed about a centre point.
// Each function saves the painter and restores it, so pens, brushes, shifts and mirroring do not
// leak into what is drawn next. Most glyphs offset their points from the centre, while the turn
// and undo arrows move the origin there first. DrawSparkle also serves as a part of the wand and
// the moon. Curves come out smooth only if the caller has antialiasing switched on.
void DrawSparkle(QPainter &painter, QPointF centre, qreal radius, const QColor &colour) {
    // How far the control points between two tips lie from the centre on each axis. A radius of 7
    // gives 1.96, which pulls the sides well inwards; a smaller factor makes the rays thinner.
    const qreal waist = radius * 0.28;
    QPainterPath star;
    star.moveTo(centre + QPointF(0, -radius));
    star.quadTo(centre + QPointF(waist, -waist), centre + QPointF(radius, 0));
    star.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, radius));
    star.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-radius, 0));
    star.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -radius));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(star);
    painter.restore();
}

void DrawWandGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    const QPointF handle = centre + QPointF(-10, 10), tip = centre + QPointF(5, -5);
    painter.setPen(RoundPen(palette::kGlyph, 4));
    painter.drawLine(handle, tip);
    // The wand's bright end.
    painter.setPen(RoundPen(palette::kAccent, 4));
    // Strokes the last stretch of the handle a second time, so it must follow the full line or the
    // handle's colour would cover it.
    painter.drawLine(tip + QPointF(-2.5, 2.5), tip);
    DrawSparkle(painter, tip + QPointF(5, -5), 7, palette::kAccent);
    DrawSparkle(painter, centre + QPointF(-7, -8), 3.5, palette::kGlyph);
    DrawSparkle(painter, centre + QPointF(12, 5), 3, palette::kGlyph);
    painter.restore();
}

void DrawSepiaPhotoGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    const QRectF frame(centre.x() - 9, centre.y() - 7, 18, 14);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0, palette::kSepiaLight);
    sky.setColorAt(1, palette::kSepiaMid);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sky);
    painter.drawRoundedRect(frame, 2, 2);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom() - 2);
    hills.lineTo(frame.left() + 6, frame.top() + 6);
    hills.lineTo(frame.left() + 10, frame.top() + 10);
    hills.lineTo(frame.left() + 13, frame.top() + 7.5);
    hills.lineTo(frame.right(), frame.bottom() - 3);
    hills.lineTo(frame.right(), frame.bottom() - 2);
    // The lower corners curve in by 2 units, like the rounded frame, so the dark hills do not
    // stick out past the photo's corners.
    hills.quadTo(frame.right(), frame.bottom(), frame.right() - 2, frame.bottom());
    hills.lineTo(frame.left() + 2, frame.bottom());
    hills.quadTo(frame.left(), frame.bottom(), frame.left(), frame.bottom() - 2);
    painter.setBrush(palette::kSepiaDark);
    painter.drawPath(hills);
    painter.setBrush(palette::kSepiaLight.lighter(108));
    painter.drawEllipse(QPointF(frame.right() - 4.5, frame.top() + 4), 2, 2);
    painter.restore();
}

void DrawSunGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    painter.drawEllipse(centre, 4.5, 4.5);
    painter.setPen(RoundPen(palette::kAccent, 2));
    for (int ray = 0; ray < 8; ++ray) {
        // Eight steps of 45 degrees make the full circle. Each ray starts 7.5 from the centre and
        // its round cap reaches back to 6.5, which leaves a gap of 2 units to the disc of radius
        // 4.5.
        const qreal angle = ray * M_PI / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * 7.5, centre + direction * 9.5);
    }
    painter.restore();
}

void DrawMoonGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    QPainterPath disc, bite;
    disc.addEllipse(centre, 7.5, 7.5);
    // The second circle's centre is about 5.7 away, up and to the right. That is more than the
    // difference of the radii (1) and less than their sum (14), so the circles cross and the
    // subtraction leaves a crescent open at the upper right.
    bite.addEllipse(centre + QPointF(4.5, -3.5), 6.5, 6.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kMoon);
    painter.drawPath(disc.subtracted(bite));
    DrawSparkle(painter, centre + QPointF(5.5, 4), 2.5, palette::kGlyphMuted);
    painter.restore();
}

void DrawTurnGlyph(QPainter &painter, QPointF centre, Turn turn) {
    painter.save();
    // The origin moves before the mirroring, so the flip is about the glyph's own middle and not
    // about the canvas's left edge.
    painter.translate(centre);
    // The clockwise arrow is the anticlockwise one seen in a mirror.
    if (turn == Turn::Right) painter.scale(-1, 1);
    const qreal radius = 7;
    const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
    // From the top, round the right, bottom and left, stopping short of
    // the top again; the arrowhead at the top points left, into the gap.
    QPainterPath arc;
    // Starts the path on the circle itself; arcTo alone would first draw a line there from the
    // origin.
    arc.arcMoveTo(circle, 90);
    // Qt counts angles anticlockwise from three o'clock, so a negative sweep runs clockwise. From
    // 90 it ends at -200, the same as 160 degrees, and leaves a gap of 70 degrees at the upper
    // left.
    arc.arcTo(circle, 90, -290);
    painter.setPen(RoundPen(palette::kGlyph, 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
    QPainterPath head;
    head.moveTo(-5.5, -radius);
    head.lineTo(1.0, -radius - 5);
    head.lineTo(1.0, -radius + 5);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kGlyph);
    painter.drawPath(head);
    // A small square in the middle: the picture being turned.
    painter.setBrush(palette::kAccent);
    painter.drawRect(QRectF(-2, -2, 4, 4));
    painter.restore();
}

void DrawMagnifierGlyph(QPainter &painter, QPointF centre, bool zoomIn) {
    painter.save();
    const QPointF lens = centre + QPointF(-2, -2);
    painter.setPen(RoundPen(palette::kGlyph, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(lens, 6.5, 6.5);
    painter.setPen(RoundPen(palette::kGlyph, 3.2));
    // This start is about 7.8 from the lens centre, just beyond the ring's outer edge at 7.5. The
    // round cap reaches back 1.6 units, so handle and ring join without a gap.
    painter.drawLine(lens + QPointF(5.5, 5.5), lens + QPointF(10, 10));
    // Flat caps keep the bar exactly 7 units long; round ones would add a unit at either end and
    // crowd the lens.
    painter.setPen(QPen(palette::kAccent, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(lens + QPointF(-3.5, 0), lens + QPointF(3.5, 0));
    if (zoomIn) painter.drawLine(lens + QPointF(0, -3.5), lens + QPointF(0, 3.5));
    painter.restore();
}

void DrawUndoGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    painter.translate(centre);
    // Out to the right along the top, round a half circle and back left.
    QPainterPath hook;
    hook.moveTo(-3, -4);
    hook.lineTo(2, -4);
    // The circle's box is centred on (2, 0.5), so the arc begins at (2, -4), where the line above
    // ended, and swings round the right side to (2, 5), level with the last line.
    hook.arcTo(QRectF(-2.5, -4, 9, 9), 90, -180);
    hook.lineTo(-3, 5);
    painter.setPen(RoundPen(palette::kGlyph, 2.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
    QPainterPath head;
    // The head's base at x = -2.5 lies just past the hook's start at -3, so the head, drawn later,
    // covers the round end of the stroke.
    head.moveTo(-8.5, -4);
    head.lineTo(-2.5, -9);
    head.lineTo(-2.5, 1);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kAccent);
    painter.drawPath(head);
    painter.restore();
}

void DrawDiskGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    const QRectF body(centre.x() - 7.5, centre.y() - 7.5, 15, 15);
    QPainterPath outline;
    outline.moveTo(body.left() + 1.5, body.top());
    outline.lineTo(body.right() - 3, body.top());
    outline.lineTo(body.right(), body.top() + 3);
    outline.lineTo(body.right(), body.bottom() - 1.5);
    outline.quadTo(body.right(), body.bottom(), body.right() - 1.5, body.bottom());
    outline.lineTo(body.left() + 1.5, body.bottom());
    outline.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - 1.5);
    outline.lineTo(body.left(), body.top() + 1.5);
    outline.quadTo(body.left(), body.top(), body.left() + 1.5, body.top());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kGlyph);
    painter.drawPath(outline);
    // Plain rectangles follow, whose edges may fall on half units; without antialiasing they fill
    // whole pixels and stay sharp. The final restore brings the caller's setting back.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The metal shutter with its window, and the paper label.
    painter.fillRect(QRectF(body.left() + 3, body.top(), 8, 5), palette::kFaceBottom);
    painter.fillRect(QRectF(body.left() + 8, body.top() + 1, 2, 3), palette::kGlyph);
    painter.fillRect(QRectF(body.left() + 3, body.top() + 8, 9, 5), palette::kAccent);
    painter.restore();
}

void DrawBusyGlyph(QPainter &painter, QPointF centre) {
    painter.save();
    const QRectF outer(centre.x() - 10, centre.y() - 10, 20, 20);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(RoundPen(palette::kAccent, 3));
    // drawArc counts in sixteenths of a degree, hence the factor 16. The outer arcs cover 100 to
    // 220 and 280 to 400 degrees, which leaves two gaps of 60.
    painter.drawArc(outer, 100 * 16, 120 * 16);
    painter.drawArc(outer, 280 * 16, 120 * 16);
    painter.setPen(RoundPen(palette::kGlyphMuted, 3));
    // Taking 5 units off each side halves the radius from 10 to 5. The inner arcs start 90 degrees
    // before the outer ones, so the gaps of the two rings do not line up.
    painter.drawArc(outer.adjusted(5, 5, -5, -5), 10 * 16, 100 * 16);
    painter.drawArc(outer.adjusted(5, 5, -5, -5), 190 * 16, 100 * 16);
    painter.restore();
}
