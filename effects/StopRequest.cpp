// SPDX-License-Identifier: GPL-3.0-or-later
#include "StopRequest.h"

namespace {

// One per thread: the effect windows' preview calls Filter on the main
// thread while the live canvas calls it on its worker with a flag, and the
// preview must never stop.
thread_local const int32_t *watchedFlag = nullptr;

}  // namespace

void WatchStopFlag(const int32_t *flag) { watchedFlag = flag; }

bool StopAsked() { return watchedFlag && __atomic_load_n(watchedFlag, __ATOMIC_RELAXED) != 0; }
