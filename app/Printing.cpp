// SPDX-License-Identifier: GPL-3.0-or-later
#include "Printing.h"

#include <QPainter>

#include "PictureImage.h"
#include "PrintPlacement.h"

std::shared_ptr<QPrinter> MakeDefaultPrinter() { return std::make_shared<QPrinter>(QPrinter::HighResolution); }

bool PrintPicture(const Image &picture, QPrinter &printer) {
    if (!picture.IsValid()) return false;
    QImage photo;
    CopyPictureInto(picture, photo);
    printer.setDocName(kPrintDocumentName);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The painter starts at the corner of the printable area, and the
    // device's size is that area in device pixels.
    const PrintPlacement place =
        PlaceOnPage(picture.Width(), picture.Height(), painter.device()->width(), painter.device()->height());
    // Without this a PDF would hold the photo as a JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), photo);
    return painter.end();
}
