// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureScaling.h"

#include <cmath>

#include "DevilCodec.h"

bool CopyScaled(const Image &source, uint32_t newWidth, uint32_t newHeight, Image &target) {
    // A zero side, which the truncation in FitPictureWithin can give for a very thin picture, is
    // refused before the target is touched.
    if (!source.IsValid() || newWidth == 0 || newHeight == 0) return false;
    if (newWidth == source.Width() && newHeight == source.Height()) return target.CopyFrom(source);
    return ScaleWithDevil(source, newWidth, newHeight, target);
}

void ScalePicture(Image &picture, uint32_t newWidth, uint32_t newHeight) {
    if (!picture.IsValid() || (newWidth == picture.Width() && newHeight == picture.Height())) return;
    // Source and target are the same object here. The result is dropped, so after a failure the
    // picture simply keeps its old size.
    CopyScaled(picture, newWidth, newHeight, picture);
}

void FitPictureWithin(Image &picture, int32_t largestWidth, int32_t largestHeight) {
    if (!picture.IsValid()) return;
    double width = picture.Width(), height = picture.Height();
    // The height is tested after the width step has already reduced it, so both limits hold: 1600
    // x 1200 in a box of 800 x 300 becomes 800 x 600, then 400 x 300.
    if (width > largestWidth) {
        double factor = static_cast<double>(largestWidth) / width;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    if (height > largestHeight) {
        double factor = static_cast<double>(largestHeight) / height;
        width = std::trunc(width * factor);
        height = std::trunc(height * factor);
    }
    ScalePicture(picture, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}
