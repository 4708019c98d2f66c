// SPDX-License-Identifier: GPL-3.0-or-later
#include "MockWindows.h"

#include <QPainter>
#include <QStringList>

#include "Palette.h"

namespace {

struct ButtonPlace {
    QString face;
    int x, y;
};

const ButtonPlace kButtons[] = {
    {"enhance", 33, 115},     {"age", 33, 213},    {"brighten", 70, 248}, {"darken", 20, 248}, {"rotateleft", 18, 314},
    {"rotateright", 70, 314}, {"zoomin", 70, 387}, {"zoomout", 21, 387},  {"save", 26, 502},   {"undo", 26, 469},
};

// Repeats a tile along a row or a column, from 0 to one tile past the end.
void TileRow(QPainter &painter, const QImage &tile, int y, int width) {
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
    painter.drawImage(0, 446, art["save_strip"]);
    painter.drawImage(0, 374, art["zoom_strip"]);
}

QImage FitPhoto(const QImage &photo, int width, int height) {
    return photo.scaled(QSize(width, height).boundedTo(photo.size()), Qt::KeepAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage ComposeMainWindow(const ArtworkSet &art, const QImage &photo, QSize client, const QStringList &pressed,
                         bool filtering) {
    const int width = client.width(), height = client.height(), statusHeight = art["statusbar"].height();
    QImage window(client, QImage::Format_RGB32);
    QPainter painter(&window);
    DrawBackground(painter, art, width, height, statusHeight);
    TileRow(painter, art["statusbar"], height - statusHeight, width);
    QString status;
    if (!photo.isNull()) {
        const QImage shown = FitPhoto(photo, width - 240, height - statusHeight - 50);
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

QImage ComposeFadeEffects(const ArtworkSet &art, const QImage &photo) {
    QImage window = art["fadeeffects"].copy();
    const int width = window.width(), height = window.height();
    QPainter painter(&window);
    const QImage preview = FitPhoto(photo, 210, 210);
    painter.drawImage((width - preview.width()) / 2, 12, preview);
    // The slider as the program draws it: a black and grey track, a knob.
    const int sliderX = (width - 130) / 2, sliderY = height - 55, knobX = sliderX + 91 - 3;
    painter.fillRect(sliderX, sliderY, 130, 1, Qt::black);
    painter.fillRect(sliderX, sliderY + 1, 130, 1, QColor(128, 128, 128));
    painter.fillRect(knobX, sliderY - 5, 6, 12, Qt::black);
    painter.fillRect(knobX + 1, sliderY - 4, 4, 10, QColor(200, 200, 200));
    const int okWidth = art["okay0"].width(), cancelWidth = art["cancel0"].width();
    const int x0 = (width - (okWidth + cancelWidth + 20)) / 2;
    painter.drawImage(x0 + cancelWidth + 20, height - 30, art["okay0"]);
    painter.drawImage(x0, height - 30, art["cancel0"]);
    return window;
}
