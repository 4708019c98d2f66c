// SPDX-License-Identifier: GPL-3.0-or-later
// The export that lets the host stop a Filter call early, built into every
// plug-in (the effect routines are linked in privately, so the export has
// to be one of the plug-in's own objects).
#include "StopRequest.h"
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT void FilterStopFlag(const int32_t *flag) { WatchStopFlag(flag); }
