// SPDX-License-Identifier: GPL-3.0-or-later
// The left button panel ("strip") and the two pieces drawn over it
// ("zoom_strip", "save_strip"). All three are cut from one drawing of the
// whole panel, so the pieces always line up with the panel beneath.
#include <QPainter>
#include <QPainterPath>

#include "Artwork.h"
#include "Drawing.h"
#include "Palette.h"
#include "StripLayout.h"

namespace {

constexpr int kZoomStripHeight = layout::kSaveStripTop - layout::kZoomStripTop;
constexpr int kSaveStripHeight = layout::kStripHeight - layout::kSaveStripTop;

void DrawHeader(QPainter &painter, int scale) {
    const int iconSize = 26;
    painter.drawImage(QPoint(12, 19), DrawAppIcon(iconSize, scale));
    painter.setFont(InterfaceFont(17, QFont::Bold));
    painter.setPen(palette::kGlyph);
    painter.drawText(QRect(44, 19, 72, iconSize), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    FillPixels(painter, QRect(12, 62, layout::kStripWidth - 24, 1), palette::kDivider);
}

void DrawCard(QPainter &painter, const layout::CardGroup &group) {
    const QRectF outline = QRectF(group.card).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette::kCardEdge, 1));
    painter.setBrush(palette::kCard);
    painter.drawRoundedRect(outline, 6, 6);
    painter.setFont(CaptionFont());
    painter.setPen(palette::kCaption);
    painter.drawText(QPoint(group.card.left() + 4, group.card.top() - 6), QString::fromLatin1(group.caption));
}

QImage DrawWholePanel(int scale) {
    QImage panel = MakeCanvas(layout::kStripWidth, layout::kStripHeight, palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, panel);
    DrawHeader(painter, scale);
    for (const layout::CardGroup &group : layout::kGroups) DrawCard(painter, group);
    // A dark edge where the panel meets the photo area.
    FillPixels(painter, QRect(layout::kStripWidth - 1, 0, 1, layout::kStripHeight), palette::kPanelEdge);
    painter.end();
    return panel;
}

QImage CutFromPanel(int top, int height, int scale) {
    return DrawWholePanel(scale).copy(0, top * scale, layout::kStripWidth * scale, height * scale);
}

}  // namespace

std::vector<ArtworkPicture> SidePanelPictures() {
    return {
        {"strip", DrawWholePanel},
        {"zoom_strip", [](int scale) { return CutFromPanel(layout::kZoomStripTop, kZoomStripHeight, scale); }},
        {"save_strip", [](int scale) { return CutFromPanel(layout::kSaveStripTop, kSaveStripHeight, scale); }},
    };
}
