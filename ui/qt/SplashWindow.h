// SPDX-License-Identifier: GPL-3.0-or-later
// SplashWindow.h - the splash picture in a borderless window centred on
// the screen: at start-up, and as the About box.
#pragma once

#include <functional>

#include "Image.h"

// At start-up the splash closes by itself after this many milliseconds.
constexpr int kSplashTimeOutMilliseconds = 2500;

// Shows the picture until a click, a key or the loss of focus and, with
// `timeOut`, for at most kSplashTimeOutMilliseconds. Returns when the window
// has closed. It runs its own loop, which handles the events of every other
// window too; `callback`, if given, runs once as soon as the window is up.
// A missing picture is reported and nothing is shown.
void ShowSplash(const Image *picture, bool timeOut, const std::function<void()> &callback = {});
// The same, drawn from `picture2x` (the splash at twice the size; may be
// null or missing) on a screen whose device pixel ratio is above 1.
void ShowSplash(const Image *picture, const Image *picture2x, bool timeOut, const std::function<void()> &callback = {});
