// SPDX-License-Identifier: GPL-3.0-or-later
// The splash picture (also the About box) and the "filtering" sign shown
// over the photo while an effect runs.
#include <QLinearGradient>
#include <QPainter>

#include "Artwork.h"
#include "Drawing.h"
#include "Glyphs.h"
#include "Palette.h"

namespace {

// A tiny landscape: sky, sun and two hills.
QImage DrawLandscape(QSize size, int scale) {
    QImage picture = MakeCanvas(size.width(), size.height(), Qt::white, scale);
    QPainter painter;
    BeginSmoothPainting(painter, picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x5B, 0x9B, 0xD5));
    sky.setColorAt(1, QColor(0xF6, 0xD3, 0x9B));
    painter.fillRect(QRect(QPoint(), size), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE0, 0x7A));
    // For the 60 by 42 thumbnail the sun's centre is at (42, 14.7). Its radius is fixed at 5 and
    // does not follow the size, unlike the hills.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.35), 5, 5);
    painter.setBrush(QColor(0x4E, 0x8B, 0x5A));
    // Both hills are ellipses centred below the picture's lower edge, so only their tops show. At
    // a height of 42 this one is centred at 48.3 with a vertical radius of 23.1, which puts its
    // top at 25.2. The second hill is drawn later and covers part of it.
    painter.drawEllipse(QPointF(size.width() * 0.25, size.height() * 1.15), size.width() * 0.55, size.height() * 0.55);
    painter.setBrush(QColor(0x2F, 0x63, 0x45));
    painter.drawEllipse(QPointF(size.width() * 0.85, size.height() * 1.2), size.width() * 0.5, size.height() * 0.5);
    painter.end();
    return picture;
}

using Treatment = QRgb (*)(QRgb);

// Lets the untreated thumbnail pass through the same loop as the others.
QRgb AsIs(QRgb colour) { return colour; }

QRgb AsSepia(QRgb colour) {
    const int grey = qGray(colour);
    // Red and green are raised above the grey and blue is lowered, which gives the brown tint.
    // Grey 100 becomes 140, 120, 75; grey 230 becomes 255, 250, 172, with red capped. Blue needs
    // no cap, as it cannot exceed 191.
    return qRgb(std::min(255, grey + 40), std::min(255, grey + 20), grey * 3 / 4);
}

QRgb AsGrey(QRgb colour) {
    // qGray weights the channels unequally, green most and blue least, so pure green gives 127 but
    // pure blue only 39.
    const int grey = qGray(colour);
    return qRgb(grey, grey, grey);
}

QRgb AsNegative(QRgb colour) { return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour)); }

QRgb AsPoster(QRgb colour) {
    // Integer division sorts a channel into four bands, which are spread over the full range as 0,
    // 85, 170 and 255. A channel of 130 falls in band 2 and becomes 170.
    const auto step = [](int channel) { return channel / 64 * 85; };
    return qRgb(step(qRed(colour)), step(qGreen(colour)), step(qBlue(colour)));
}

// The picture is taken by value, and the first setPixel detaches it from the caller's copy, so
// every treatment starts from the same untouched landscape. The loops count the image's real
// pixels, so a picture made at scale 2 is treated in full.
QImage Treated(QImage picture, Treatment treatment) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, treatment(picture.pixel(x, y)));
    return picture;
}

QImage DrawSplash(int scale) {
    const int width = 420, height = 260;
    QImage splash = MakeCanvas(width, height, palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, splash);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, palette::kCard);
    shade.setColorAt(1, palette::kPanel);
    painter.fillRect(QRect(0, 0, width, height), shade);
    painter.drawImage(QPoint(36, 34), DrawAppIcon(88, scale));
    painter.setPen(palette::kGlyph);
    painter.setFont(InterfaceFont(44, QFont::Bold));
    painter.drawText(QRect(146, 30, 260, 54), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    painter.setPen(palette::kGlyphMuted);
    painter.setFont(InterfaceFont(15));
    painter.drawText(QRect(148, 86, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Photo effects"));
    painter.setPen(palette::kAccent);
    painter.setFont(InterfaceFont(13, QFont::DemiBold));
    painter.drawText(QRect(148, 106, 260, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Version 1.0"));

    // One little photo in five treatments: what the program is for.
    const QSize thumb(60, 42);
    const QImage landscape = DrawLandscape(thumb, scale);
    const Treatment treatments[] = {AsIs, AsSepia, AsGrey, AsPoster, AsNegative};
    // The 5 and the 4 follow the length of the treatments array and must change with it. The row
    // is 5 * 60 + 4 * 14 = 356 wide, so it starts at 32 and the last thumbnail ends at 388, 32
    // short of the right edge.
    const int gap = 14, rowWidth = 5 * thumb.width() + 4 * gap;
    int x = (width - rowWidth) / 2;
    for (Treatment treatment : treatments) {
        const QRect place(QPoint(x, 172), thumb);
        painter.drawImage(place.topLeft(), Treated(landscape, treatment));
        OutlinePixels(painter, place.adjusted(-1, -1, 1, 1), palette::kCardEdge);
        x += thumb.width() + gap;
    }
    FillPixels(painter, QRect(0, height - 3, width, 3), palette::kAccent);
    painter.end();
    return splash;
}

QImage DrawFilteringSign(int scale) {
    const int width = 232, height = 56;
    QImage sign = MakeCanvas(width, height, palette::kPanel, scale);
    QPainter painter;
    BeginSmoothPainting(painter, sign);
    const QRect whole(0, 0, width, height);
    OutlinePixels(painter, whole, palette::kPanelEdge);
    OutlinePixels(painter, whole.adjusted(1, 1, -1, -1), palette::kCardEdge);
    // The bar keeps clear of the two nested outlines: it fills rows 52 and 53 and columns 2 to
    // 229, leaving two pixels free at the bottom and at each side.
    FillPixels(painter, QRect(2, height - 4, width - 4, 2), palette::kAccent);
    DrawBusyGlyph(painter, QPointF(30, 26));
    painter.setPen(palette::kGlyph);
    painter.setFont(InterfaceFont(15, QFont::Bold));
    painter.drawText(QRect(54, 8, width - 60, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Applying effect..."));
    painter.setPen(palette::kCaption);
    painter.setFont(InterfaceFont(11));
    painter.drawText(QRect(54, 28, width - 60, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Please wait"));
    painter.end();
    return sign;
}

}  // namespace

// Nothing is drawn here: each name is paired with a function that the caller runs once for each
// scale it wants. The names must agree with those used to look the pictures up, as
// ComposeMainWindow does with "filtering".
std::vector<ArtworkPicture> SignPictures() {
    return {
        {"splash", DrawSplash},
        {"filtering", DrawFilteringSign},
    };
}
