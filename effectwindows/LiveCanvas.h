// SPDX-License-Identifier: GPL-3.0-or-later
// LiveCanvas.h - the main window's canvas as the effect windows see it
// while they are open: it shows an effect applied to the whole working
// picture, worked out away from the window (in a child process that can
// be stopped at once) so that the window never waits.
#pragma once

#include <functional>

#include "Image.h"

class LiveCanvas {
public:
    // Applied to a full-size copy of the working picture, in place. It
    // may run in a forked child process: it may only change the picture
    // (leaving its size and memory as they are), never the caller's state,
    // which the child's changes do not reach.
    using Effect = std::function<void(Image &picture)>;

    virtual ~LiveCanvas() = default;
    // Starts working out `effect`; the canvas shows it once ready. A newer
    // effect stops an older one still under way (it is killed, plug-in and
    // all) and starts at once; an older result is never shown over a
    // newer. An effect that crashes shows nothing.
    virtual void Show(Effect effect) = 0;
    // The window closed: stops an effect under way and waits until it has
    // ended (its plug-in may be unloaded next), then lets the canvas show
    // the working picture again.
    // When `confirmed` the caller changes the working picture and refreshes
    // the canvas itself, so the live result stays shown until then.
    virtual void End(bool confirmed) = 0;
};
