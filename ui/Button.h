// SPDX-License-Identifier: GPL-3.0-or-later
// Button.h - one slot of a polled button set.
#pragma once

#include <cstdint>

#include "Image.h"

struct Button {
    uint32_t x = 0, y = 0, width = 0, height = 0;  // size taken from face 0
    uint8_t state = 0, previousState = 0;          // 0 normal, 1 hovered, 2 pressed
    bool shown = false;
    const Image *faces[3] = {nullptr, nullptr, nullptr};  // one per state; not owned
    bool inUse = false;
};
