// SPDX-License-Identifier: GPL-3.0-or-later
// CrashProbe (tests only): kills its own process on a picture wider than
// 400 pixels and leaves smaller ones as they are, so that a batch run can
// show that a crash takes only its own photo with it. SIGKILL leaves no
// core file behind.
#include <csignal>

#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT int32_t Filter(uint8_t *, uint32_t x0, uint32_t, uint32_t x1, uint32_t, int32_t, int32_t,
                                         int32_t, const int32_t *, int32_t) {
    if (x1 - x0 > 400) std::raise(SIGKILL);
    return 0;
}
