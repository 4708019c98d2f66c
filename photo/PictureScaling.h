// PictureScaling.h - nearest-neighbour scaling of pictures, as the photo
// library scales (the view of the main window, the fade window's small
// pictures).
#pragma once

#include <cstdint>

#include "Image.h"

// `target` becomes `source` scaled to the new size (3 bytes per pixel),
// without a full-size copy between. False, with `target` unchanged, when
// it cannot be done.
bool CopyScaled(const Image &source, uint32_t newWidth, uint32_t newHeight, Image &target);

// Scales the picture in place; a picture already of that size is left as
// it is.
void ScalePicture(Image &picture, uint32_t newWidth, uint32_t newHeight);

// Shrinks the picture to fit within the box, keeping its proportions; a
// picture that fits already is left as it is.
void FitPictureWithin(Image &picture, int32_t largestWidth, int32_t largestHeight);
