// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonFace.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "Drawing.h"
#include "Palette.h"

namespace {

// Builds button faces in three stages: a canvas filled with the colour of the surrounding panel, a
// raised or sunken body painted over it, and last the caller's content callback. The three public
// functions share this geometry and differ in the backdrop and in the colours they pick for state
// and `primary`. Coordinates are in 1x units throughout, as the canvas carries its scale as a
// device pixel ratio. Each public function begins the painter but DrawContent ends it, so that
// call has to come last.
constexpr qreal kCornerRadius = 4.0;

// The rounded outline through the centres of the edge pixels, so a
// one-pixel pen lands exactly on the face's outermost pixels.
QPainterPath FaceOutline(QSize size, qreal inset = 0.5) {
    QPainterPath path;
    // The radius shrinks by as much as the inset grows, which keeps nested outlines concentric. On
    // a 40 x 20 face an inset of 0.5 runs from 0.5 to 39.5 with radius 4; an inset of 1.5 runs
    // from 1.5 to 38.5 with radius 3.
    path.addRoundedRect(QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset),
                        kCornerRadius - (inset - 0.5), kCornerRadius - (inset - 0.5));
    return path;
}

void DrawRaised(QPainter &painter, QSize size, const QColor &top, const QColor &bottom, const QColor &highlight,
                const QColor &border) {
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(FaceOutline(size));
    // A light line just inside the top edge catches the light.
    painter.setPen(QPen(highlight, 1));
    // The brush has to go before the border is stroked, or the second drawPath would fill the face
    // again and cover the highlight.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(kCornerRadius, 1.5), QPointF(size.width() - kCornerRadius, 1.5));
    painter.setPen(QPen(border, 1));
    painter.drawPath(FaceOutline(size));
}

void DrawSunken(QPainter &painter, QSize size, const QColor &fill, const QColor &shadow) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(FaceOutline(size));
    // A shadow along the inner top and left edges reads as a dip.
    painter.setPen(QPen(shadow, 1));
    painter.setBrush(Qt::NoBrush);
    // The two rings drawn below take the outermost two units, so the shadow lies in the third,
    // centred on 2.5.
    painter.drawLine(QPointF(kCornerRadius, 2.5), QPointF(size.width() - kCornerRadius, 2.5));
    painter.drawLine(QPointF(2.5, kCornerRadius), QPointF(2.5, size.height() - kCornerRadius));
    painter.setPen(QPen(palette::kAccent, 1));
    painter.drawPath(FaceOutline(size));
    painter.setPen(QPen(palette::kAccentDeep, 1));
    painter.drawPath(FaceOutline(size, 1.5));
}

void DrawContent(QPainter &painter, QSize size, FaceState state, const FaceContent &content) {
    // The shift moves the painter, not the box, so a callback centres its content the same way in
    // both states. It comes after the body is drawn, which therefore stays in place.
    if (state == FaceState::Pressed) painter.translate(1, 1);
    content(painter, QRectF(0, 0, size.width(), size.height()), state);
    // The callers declare the painter after the image, so without this it would still be active on
    // the image while that is being returned.
    painter.end();
}

}  // namespace

QImage DrawPanelButton(QSize size, FaceState state, const FaceContent &content, int scale) {
    QImage face = MakeCanvas(size.width(), size.height(), palette::kCard, scale);
    QPainter painter;
    BeginSmoothPainting(painter, face);
    if (state == FaceState::Normal)
        DrawRaised(painter, size, palette::kFaceTop, palette::kFaceBottom, palette::kFaceHighlight,
                   palette::kFaceBorder);
    else
        DrawSunken(painter, size, palette::kSunken, palette::kSunkenShadow);
    DrawContent(painter, size, state, content);
    return face;
}

QImage DrawDialogButton(QSize size, FaceState state, bool primary, const FaceContent &content, int scale) {
    QImage face = MakeCanvas(size.width(), size.height(), palette::kDialogFace, scale);
    QPainter painter;
    BeginSmoothPainting(painter, face);
    // Pressed is tested first, so both styles sink when held and `primary` then chooses just the
    // fill and the shadow; the accent ring is common to both.
    if (state == FaceState::Pressed)
        DrawSunken(painter, size, primary ? palette::kSunken : palette::kLightButtonPressed,
                   primary ? palette::kSunkenShadow : palette::kLightButtonEdge);
    else if (primary)
        DrawRaised(painter, size, palette::kFaceTop, palette::kFaceBottom, palette::kFaceHighlight,
                   palette::kFaceBorder);
    else
        DrawRaised(painter, size, palette::kLightButton, palette::kLightButton.darker(106), QColor(Qt::white),
                   palette::kLightButtonEdge);
    DrawContent(painter, size, state, content);
    return face;
}

QImage DrawDarkDialogButton(QSize size, FaceState state, bool primary, const FaceContent &content, int scale) {
    QImage face = MakeCanvas(size.width(), size.height(), palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, face);
    if (state == FaceState::Pressed)
        DrawSunken(painter, size, palette::kSunken, palette::kSunkenShadow);
    else if (primary)
        DrawRaised(painter, size, palette::kAccent, palette::kAccentDeep, palette::kAccent.lighter(115),
                   palette::kFaceBorder);
    else
        DrawRaised(painter, size, palette::kFaceTop, palette::kFaceBottom, palette::kFaceHighlight,
                   palette::kFaceBorder);
    DrawContent(painter, size, state, content);
    return face;
}

FaceContent Word(QString word, QColor normal, QColor pressed) {
    // Captures by value, because the callback runs after Word has returned and its parameters are
    // gone.
    return [word, normal, pressed](QPainter &painter, const QRectF &box, FaceState state) {
        DrawCentredText(painter, box, word, InterfaceFont(12, QFont::DemiBold),
                        state == FaceState::Pressed ? pressed : normal);
    };
}
