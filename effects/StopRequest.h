// SPDX-License-Identifier: GPL-3.0-or-later
// StopRequest.h - the host asking a plug-in's Filter call to give up early.
//
// The plug-in's FilterStopFlag export (plugins/FilterStopFlag.cpp) hands
// the flag here for the calling thread; the long routines look at it
// between passes and return early once it is raised, their pixels then of
// no use. Without a flag, or on another thread, nothing ever stops early,
// so results are exactly as before.
#pragma once

#include <cstdint>

void WatchStopFlag(const int32_t *flag);

// True once the host has raised the flag handed on this thread.
bool StopAsked();
