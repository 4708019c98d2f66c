// SPDX-License-Identifier: GPL-3.0-or-later
// HostNoFilter (tests only): a library with Properties but no Filter.
#include "VelmoraFilter.h"

extern "C" VELMORA_EXPORT const char *Properties(int32_t index) { return index == 0 ? "Amount" : nullptr; }
