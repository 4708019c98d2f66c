// SPDX-License-Identifier: GPL-3.0-or-later
// The Fade Effects panel and the OK and Cancel faces. The panel matches
// the Properties window, which paints its own face in the same greys,
// and the faces fit 30 pixels above the bottom edge of either window.
#include <QPainter>

#include "Artwork.h"
#include "ButtonFace.h"
#include "Drawing.h"
#include "Palette.h"
#include "StripLayout.h"

namespace {

// Where the Fade Effects window puts its preview and its slider.
constexpr int kPreviewTop = 12;
constexpr int kPreviewSide = 210;
constexpr int kSliderLength = 130;
constexpr int kSliderLineFromBottom = 55;

void DrawSliderEndLabels(QPainter &painter, int width, int sliderY) {
    const int sliderLeft = (width - kSliderLength) / 2, sliderRight = sliderLeft + kSliderLength;
    const QFont font = InterfaceFont(11);
    painter.setFont(font);
    painter.setPen(palette::kDialogText);
    const int textTop = sliderY - 7;
    painter.drawText(QRect(4, textTop, sliderLeft - 12, 14), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Original"));
    painter.drawText(QRect(sliderRight + 10, textTop, width - sliderRight - 14, 14), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Effects"));
}

QImage DrawFadeEffectsPanel(int scale) {
    const int width = layout::kFadePanelWidth, height = layout::kFadePanelHeight;
    QImage panel = MakeCanvas(width, height, palette::kDialogFace, scale);
    QPainter painter;
    BeginSmoothPainting(painter, panel);
    OutlinePixels(painter, QRect(2, 2, width - 4, height - 4), palette::kDialogLight);
    OutlinePixels(painter, QRect(3, 3, width - 6, height - 6), palette::kDialogShade);
    // A sunken well behind the preview, which sits top-centred in it.
    const QRect well((width - kPreviewSide) / 2 - 1, kPreviewTop - 1, kPreviewSide + 2, kPreviewSide + 2);
    FillPixels(painter, well, palette::kDialogWell);
    OutlinePixels(painter, well, palette::kDialogWellEdge);
    DrawSliderEndLabels(painter, width, height - kSliderLineFromBottom);
    painter.end();
    return panel;
}

QImage DrawOkay(FaceState state, int scale) {
    return DrawDialogButton({layout::kDialogButtonWidth, layout::kDialogButtonHeight}, state, true,
                            Word(QStringLiteral("OK"), palette::kGlyph, palette::kAccent), scale);
}

QImage DrawCancel(FaceState state, int scale) {
    return DrawDialogButton({layout::kDialogButtonWidth, layout::kDialogButtonHeight}, state, false,
                            Word(QStringLiteral("Cancel"), palette::kDialogText, palette::kDialogText), scale);
}

}  // namespace

std::vector<ArtworkPicture> DialogPictures() {
    return {
        {"fadeeffects", DrawFadeEffectsPanel},
        {"okay0", [](int scale) { return DrawOkay(FaceState::Normal, scale); }},
        {"okay1", [](int scale) { return DrawOkay(FaceState::Pressed, scale); }},
        {"cancel0", [](int scale) { return DrawCancel(FaceState::Normal, scale); }},
        {"cancel1", [](int scale) { return DrawCancel(FaceState::Pressed, scale); }},
    };
}
