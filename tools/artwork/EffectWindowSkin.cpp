// SPDX-License-Identifier: GPL-3.0-or-later
// The dark skin of the Properties and Fade Effects windows, in the button
// panel's colours: the panel both windows share ("dialog_panel"), the
// slider's groove and thumb, and the OK and Cancel faces. The windows
// write their words on the panel themselves (the setting's label, the
// names of the slider's ends), so one panel serves both.
//
// The window centres the groove on the slider's line and the thumb on the
// knob's centre, so their sizes are free; the thumb keeps the knob's
// height, the band in which the slider takes the pointer.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Artwork.h"
#include "ButtonFace.h"
#include "Drawing.h"
#include "Palette.h"
#include "StripLayout.h"

namespace {

// Where both windows put their preview (top-centred, at most 210 x 210).
constexpr int kPreviewTop = 12;
constexpr int kPreviewSide = 210;
// The line between the slider's row and the buttons, 30 pixels above the
// bottom edge, below the lowest slider (50 pixels above it).
constexpr int kDividerAboveBottom = 36;
constexpr int kDividerMargin = 12;

constexpr int kSliderLength = 130;
constexpr int kKnobWidth = 6;
constexpr QSize kGrooveSize{kSliderLength + kKnobWidth, 6};
constexpr QSize kThumbSize{10, 12};

QImage DrawPanel(int scale) {
    const int width = layout::kFadePanelWidth, height = layout::kFadePanelHeight;
    QImage panel = MakeCanvas(width, height, palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, panel);
    OutlinePixels(painter, QRect(0, 0, width, height), palette::kPanelEdge);
    // A sunken mat behind the preview, a pixel wider than the largest one.
    const QRect mat((width - kPreviewSide) / 2 - 1, kPreviewTop - 1, kPreviewSide + 2, kPreviewSide + 2);
    FillPixels(painter, mat, palette::kSunken);
    OutlinePixels(painter, mat, palette::kCardEdge);
    FillPixels(painter, QRect(kDividerMargin, height - kDividerAboveBottom, width - 2 * kDividerMargin, 1),
               palette::kDivider);
    painter.end();
    return panel;
}

QImage DrawGroove(int scale) {
    QImage groove = MakeCanvas(kGrooveSize.width(), kGrooveSize.height(), palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, groove);
    const qreal radius = kGrooveSize.height() / 2.0 - 0.5;
    painter.setPen(QPen(palette::kCardEdge, 1));
    painter.setBrush(palette::kSunken);
    painter.drawRoundedRect(QRectF(0.5, 0.5, kGrooveSize.width() - 1, kGrooveSize.height() - 1), radius, radius);
    painter.end();
    return groove;
}

QImage DrawThumb(FaceState state, int scale) {
    QImage thumb = MakeCanvas(kThumbSize.width(), kThumbSize.height(), palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, thumb);
    const bool pressed = state == FaceState::Pressed;
    const QRectF outline(0.5, 0.5, kThumbSize.width() - 1, kThumbSize.height() - 1);
    if (pressed) {
        painter.setBrush(palette::kAccent);
    } else {
        QLinearGradient fill(0, 0, 0, kThumbSize.height());
        fill.setColorAt(0, palette::kFaceHighlight);
        fill.setColorAt(1, palette::kFaceBottom);
        painter.setBrush(fill);
    }
    painter.setPen(QPen(pressed ? palette::kAccentDeep : palette::kFaceBorder, 1));
    painter.drawRoundedRect(outline, 2.5, 2.5);
    // A grip line down the middle: amber at rest, dark while held.
    const qreal middle = kThumbSize.width() / 2.0;
    painter.setPen(QPen(pressed ? palette::kPanel : palette::kAccent, 2));
    painter.drawLine(QPointF(middle, 3), QPointF(middle, kThumbSize.height() - 3));
    painter.end();
    return thumb;
}

QImage DrawOkay(FaceState state, int scale) {
    return DrawDarkDialogButton({layout::kDialogButtonWidth, layout::kDialogButtonHeight}, state, true,
                                Word(QStringLiteral("OK"), palette::kPanel, palette::kAccent), scale);
}

QImage DrawCancel(FaceState state, int scale) {
    return DrawDarkDialogButton({layout::kDialogButtonWidth, layout::kDialogButtonHeight}, state, false,
                                Word(QStringLiteral("Cancel"), palette::kGlyph, palette::kGlyph), scale);
}

}  // namespace

std::vector<ArtworkPicture> EffectWindowSkinPictures() {
    return {
        {"dialog_panel", DrawPanel},
        {"slider_groove", DrawGroove},
        {"slider_thumb0", [](int scale) { return DrawThumb(FaceState::Normal, scale); }},
        {"slider_thumb1", [](int scale) { return DrawThumb(FaceState::Pressed, scale); }},
        {"dialog_okay0", [](int scale) { return DrawOkay(FaceState::Normal, scale); }},
        {"dialog_okay1", [](int scale) { return DrawOkay(FaceState::Pressed, scale); }},
        {"dialog_cancel0", [](int scale) { return DrawCancel(FaceState::Normal, scale); }},
        {"dialog_cancel1", [](int scale) { return DrawCancel(FaceState::Pressed, scale); }},
    };
}
