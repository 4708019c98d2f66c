// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureImage.h"

namespace {

// Turns an Image into a QImage that Qt can paint. CopyPictureInto readies the target, then finds
// each source row through OffsetOf and has CopyRow pack it into 32-bit pixels.
constexpr uint32_t kOpaque = 0xFF000000u;

void CopyRow(const uint8_t *from, uint32_t *to, uint32_t width, uint8_t bytesPerPixel) {
    // The stride skips any fourth byte, so source alpha is ignored; bytes 10, 20, 30 become
    // 0xFF1E140A.
    for (uint32_t x = 0; x < width; ++x, from += bytesPerPixel)
        to[x] = kOpaque | (uint32_t{from[2]} << 16) | (uint32_t{from[1]} << 8) | from[0];
}

}  // namespace

void CopyPictureInto(const Image &picture, QImage &target) {
    if (!picture.IsValid()) {
        target = QImage();
        return;
    }
    const QSize size(static_cast<int>(picture.Width()), static_cast<int>(picture.Height()));
    if (target.size() != size || target.format() != QImage::Format_RGB32) target = QImage(size, QImage::Format_RGB32);
    for (uint32_t y = 0; y < picture.Height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(target.scanLine(static_cast<int>(y)));
        CopyRow(picture.Pixels() + picture.OffsetOf(0, y), row, picture.Width(), picture.BytesPerPixel());
    }
}
