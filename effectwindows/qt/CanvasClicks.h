// SPDX-License-Identifier: GPL-3.0-or-later
// CanvasClicks.h - the main window's canvas as an open effect window takes
// clicks from it: which widget it is, and which point of the working
// picture a click there falls on.
#pragma once

#include <QPointF>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

struct PicturePoint {
    int64_t x = 0, y = 0;
};

struct CanvasClicks {
    QWidget *canvas = nullptr;  // none: the canvas takes no clicks
    // The working picture's pixel shown at a point of the canvas (in the
    // canvas's coordinates); nothing where no photo is shown.
    std::function<std::optional<PicturePoint>(QPointF)> pictureAt;
};
