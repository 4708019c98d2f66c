// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardPhoto.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <cstring>

#include "PictureImage.h"

// Converts between Image and the QImage that Qt's clipboard holds. Both directions give up early
// on an invalid or null picture, so a failed copy leaves the clipboard as it was.
void CopyPictureToClipboard(const Image &picture) {
    if (!picture.IsValid()) return;
    QImage image;
    CopyPictureInto(picture, image);
    QGuiApplication::clipboard()->setImage(image);
}

std::optional<Image> PictureFromClipboard() {
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull()) return std::nullopt;
    // Blue, green, red in memory, the picture's own byte order.
    const QImage rows = pasted.convertToFormat(QImage::Format_BGR888);
    Image picture;
    picture.Create(static_cast<uint32_t>(rows.width()), static_cast<uint32_t>(rows.height()));
    if (!picture.IsValid()) return std::nullopt;
    // Copied row by row because QImage pads its rows to a multiple of 4 bytes: 5 pixels take 15
    // bytes, but the next row starts after 16.
    for (uint32_t y = 0; y < picture.Height(); ++y)
        std::memcpy(picture.Pixels() + picture.OffsetOf(0, y), rows.constScanLine(static_cast<int>(y)),
                    static_cast<size_t>(picture.Width()) * 3);
    return picture;
}
