// SPDX-License-Identifier: GPL-3.0-or-later
// LiveCanvas.h - the main window's canvas as the effect windows see it
// while they are open: it shows an effect applied to the whole working
// picture, worked out away from the window so that the window never waits.
#pragma once

#include <cstdint>
#include <functional>

#include "Image.h"

class LiveCanvas {
public:
    // Applied to a full-size copy of the working picture. `stop` may turn
    // non-zero (read it atomically) once a newer effect is asked for, and
    // does when the window closes; an effect that gives up then returns
    // false, and its picture is never shown.
    using Effect = std::function<bool(Image &picture, const int32_t *stop)>;

    virtual ~LiveCanvas() = default;
    // Starts working out `effect`; the canvas shows it once ready. A newer
    // effect supersedes an older one, which may be asked to stop; its
    // result, should it come later, is never shown over the newer.
    virtual void Show(Effect effect) = 0;
    // The window closed: asks an effect under way to stop and waits for it
    // (its plug-in may be unloaded next) and lets the canvas show the working picture again.
    // When `confirmed` the caller changes the working picture and refreshes
    // the canvas itself, so the live result stays shown until then.
    virtual void End(bool confirmed) = 0;
};
