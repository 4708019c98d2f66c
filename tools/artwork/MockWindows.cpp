// SPDX-License-Identifier: GPL-3.0-or-later
#include "MockWindows.h"

#include <QPainter>
#include <QStringList>

#include "Palette.h"

namespace {

// Paints two window pictures on plain images, without widgets, from artwork looked up by name. The
// main window is built from back to front, so that a later layer hides what lies under it: tiles,
// corners and panel pieces, then the status bar, the photo, the buttons and the text. Pieces that
// must meet the right or bottom edge are placed by their own size, while the panel's pieces and
// buttons sit at fixed offsets. Both composers fit the photo with the same helper and leave the
// artwork set unchanged.
struct ButtonPlace {
    QString face;
    int x, y;
};

// The positions repeat the corners of the rectangles in StripLayout.h, so a button moved there has
// to be moved here too. The faces are named without the final 0 or 1, which is added when they are
// drawn.
const ButtonPlace kButtons[] = {
    {"enhance", 33, 115},     {"age", 33, 213},    {"brighten", 70, 248}, {"darken", 20, 248}, {"rotateleft", 18, 314},
    {"rotateright", 70, 314}, {"zoomin", 70, 387}, {"zoomout", 21, 387},  {"save", 26, 502},   {"undo", 26, 469},
};

// Repeats a tile along a row or a column, from 0 to one tile past the end.
void TileRow(QPainter &painter, const QImage &tile, int y, int width) {
    // The extra tile covers the remainder of the division: 810 pixels with a 32-pixel tile give
    // 25, and tile number 25 starts at 800 to fill the last 10. The tile must not be empty, since
    // its width is the divisor.
    for (int i = 0; i <= width / tile.width(); ++i) painter.drawImage(i * tile.width(), y, tile);
}

void TileColumn(QPainter &painter, const QImage &tile, int x, int height) {
    for (int i = 0; i <= height / tile.height(); ++i) painter.drawImage(x, i * tile.height(), tile);
}

void DrawBackground(QPainter &painter, const ArtworkSet &art, int width, int height, int statusHeight) {
    painter.fillRect(0, 0, width, height, Qt::white);
    TileColumn(painter, art["right"], width - art["right"].width(), height);
    TileRow(painter, art["bottom"], height - art["bottom"].height() - statusHeight, width);
    TileColumn(painter, art["left"], 0, height);
    TileRow(painter, art["top"], 0, width);
    painter.drawImage(width - art["topright"].width(), 0, art["topright"]);
    painter.drawImage(width - art["bottomright"].width(), height - art["bottomright"].height() - statusHeight,
                      art["bottomright"]);
    painter.drawImage(0, height - art["bottomleft"].height() - statusHeight, art["bottomleft"]);
    painter.drawImage(0, 0, art["strip"]);
    // The offsets 446 and 374 equal kSaveStripTop and kZoomStripTop, where these pieces were cut
    // from the panel; any other offset would break the match with the strip below.
    painter.drawImage(0, 446, art["save_strip"]);
    painter.drawImage(0, 374, art["zoom_strip"]);
}

QImage FitPhoto(const QImage &photo, int width, int height) {
    // Bounding the box by the photo's own size prevents enlargement. In a 210 by 210 box, an 800
    // by 400 photo becomes 210 by 105, while one of 100 by 50 keeps its size.
    return photo.scaled(QSize(width, height).boundedTo(photo.size()), Qt::KeepAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage ComposeMainWindow(const ArtworkSet &art, const QImage &photo, QSize client, const QStringList &pressed,
                         bool filtering) {
    const int width = client.width(), height = client.height(), statusHeight = art["statusbar"].height();
    QImage window(client, QImage::Format_RGB32);
    QPainter painter(&window);
    DrawBackground(painter, art, width, height, statusHeight);
    // This has to follow the background, whose left and right columns run the full height and
    // would otherwise show through the status bar's place.
    TileRow(painter, art["statusbar"], height - statusHeight, width);
    QString status;
    if (!photo.isNull()) {
        const QImage shown = FitPhoto(photo, width - 240, height - statusHeight - 50);
        // Centres the photo in the area right of the 120-pixel panel. In an 800-pixel window a
        // photo 560 wide starts at (680 - 560) / 2 + 120 = 180, which leaves 60 pixels on either
        // side.
        const int left = (width - 120 - shown.width()) / 2 + 120, top = (height - 50 - shown.height()) / 2 + 20;
        painter.fillRect(left - 1, top - 1, shown.width() + 2, shown.height() + 2, Qt::black);
        painter.drawImage(left, top, shown);
        status = QStringLiteral("/home/user/Pictures/photo.png - %1x%2").arg(photo.width()).arg(photo.height());
        if (filtering) {
            const QImage &sign = art["filtering"];
            painter.drawImage(left + (shown.width() - sign.width()) / 2, top + (shown.height() - sign.height()) / 2,
                              sign);
        }
    }
    for (const ButtonPlace &button : kButtons)
        painter.drawImage(button.x, button.y, art[button.face + (pressed.contains(button.face) ? "1" : "0")]);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, height - 20, width - 20, 18), Qt::AlignLeft | Qt::AlignTop, status);
    return window;
}

// As the program's window paints its skin (effectwindows/qt/EffectWindowSkin).
QImage ComposeFadeEffects(const ArtworkSet &art, const QImage &photo) {
    QImage window = art["dialog_panel"].copy();
    const int width = window.width(), height = window.height();
    QPainter painter(&window);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QImage preview = FitPhoto(photo, 210, 210);
    painter.drawImage((width - preview.width()) / 2, 12, preview);
    // The slider is 130 pixels long, so 91 is the knob's distance from its left end at the value
    // 70.
    const int sliderX = (width - 130) / 2, sliderY = height - 55, knobCentre = sliderX + 91;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(palette::kGlyphMuted);
    painter.drawText(QRect(sliderX, sliderY - 18, 65, 12), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Original"));
    painter.drawText(QRect(sliderX + 65, sliderY - 18, 65, 12), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Effects"));
    const QImage &groove = art["slider_groove"], &thumb = art["slider_thumb0"];
    painter.drawImage(sliderX + 65 - groove.width() / 2, sliderY + 1 - groove.height() / 2, groove);
    painter.drawImage(knobCentre - thumb.width() / 2, sliderY + 1 - thumb.height() / 2, thumb);
    // The number box beside the slider.
    const QRect number(sliderX + 130 + 8, sliderY - 10, 44, 20);
    painter.setPen(palette::kCardEdge);
    painter.setBrush(palette::kSunken);
    // An outline one pixel wide reaches one pixel beyond the rectangle's width and height, so both
    // are reduced by one to stay within 44 by 20.
    painter.drawRect(number.adjusted(0, 0, -1, -1));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(palette::kGlyph);
    painter.drawText(number.adjusted(0, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("70"));
    const int okWidth = art["okay0"].width(), cancelWidth = art["cancel0"].width();
    // Cancel stands on the left and OK on the right, centred as a pair. Two 72-pixel faces and the
    // gap of 20 take 164, so on a 250-pixel panel they start at 43 and 135.
    const int x0 = (width - (okWidth + cancelWidth + 20)) / 2;
    painter.drawImage(x0 + cancelWidth + 20, height - 30, art["dialog_okay0"]);
    painter.drawImage(x0, height - 30, art["dialog_cancel0"]);
    return window;
}
