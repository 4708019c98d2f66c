// SPDX-License-Identifier: GPL-3.0-or-later
// ZoomSteps.h - the ten zoom levels of the view, stepped in single
// precision: from 1.0 nine steps down reach 0.09999993, below the lower
// limit, and nine steps up return to exactly 1.0.
#pragma once

constexpr float kZoomStart = 1.0f;
constexpr float kZoomStep = 0.1f;
constexpr float kZoomUpperLimit = 1.0f;
constexpr float kZoomLowerLimit = 0.1f;

// One step in, unless the zoom has reached the upper limit; whether it moved.
inline bool ZoomIn(float &zoom) {
    if (!(zoom < kZoomUpperLimit)) return false;
    zoom += kZoomStep;
    return true;
}

// One step out, unless the zoom is already at or below the lower limit.
inline bool ZoomOut(float &zoom) {
    if (!(zoom > kZoomLowerLimit)) return false;
    zoom -= kZoomStep;
    return true;
}
