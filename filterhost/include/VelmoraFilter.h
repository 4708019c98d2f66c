// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * VelmoraFilter.h - the contract between Velmora and its effect plug-ins.
 *
 * A plug-in is a shared library named <Name>.DLL that exports `Filter` and,
 * when the effect has a setting, `Properties`, both unmangled; it may also
 * export `FilterStopFlag` (below). This header is plain C and the only
 * thing the host and the plug-ins share.
 *
 * Pixel buffer (owned by the host, modified in place by Filter):
 *   - 3 bytes per pixel: blue, green, red.
 *   - Rows are stored bottom-up: the top row of the picture is the last
 *     row in memory. Row r of memory starts at byte r * stride.
 *   - stride is width * 3 rounded up to a multiple of 4; the padding bytes
 *     at the end of a row carry no picture and are never changed.
 *   - Pixel (x, y), with y = 0 the top row, starts at byte
 *     x * 3 + stride * (height - 1 - y).
 *
 * Rectangle: x0 <= x < x1, y0 <= y < y1 in those top-down coordinates; an
 * empty range (x0 >= x1 or y0 >= y1) changes nothing. Only pixels inside
 * it change, and a plug-in reads no neighbour outside it.
 *
 * Settings: params holds at most one value (0 to 100 from the host), count
 * its length. A plug-in reads params[0] when params is not null and count
 * is positive, and 0 otherwise. Without a setting the host passes null, 0.
 *
 * Ownership: the host owns the pixels and params; any scratch memory a
 * plug-in takes is freed before Filter returns, and no thread it starts
 * outlives the call. The host loads a plug-in for one application of the
 * effect and unloads it afterwards, so static data is fresh at every load.
 */
#ifndef VELMORA_FILTER_H
#define VELMORA_FILTER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELMORA_EXPORT __attribute__((visibility("default")))

/* The return value carries no meaning; the host ignores it. */
typedef int32_t (*FilterProc)(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                              int32_t height, int32_t stride, const int32_t *params, int32_t count);

/* Name of parameter `index` (a static string of the plug-in), or null when
 * there is no such parameter. A null answer for index 0 means the plug-in
 * has nothing to ask. */
typedef const char *(*PropertiesProc)(int32_t index);

/* Optional, for plug-ins whose work is long: the host's way of asking a
 * Filter call under way to give up early because its result is no longer
 * wanted (a newer setting came). Before calling Filter the host hands the
 * plug-in `flag`, which stays valid until FilterStopFlag is called again;
 * it applies to Filter calls made on the thread that handed it. The host
 * may set it to non-zero from another thread, before or while Filter runs.
 * A plug-in that sees it non-zero (an atomic load) may return at once, the
 * rectangle's pixels then in no particular state: the host throws them
 * away. Null takes the flag back. */
typedef void (*StopFlagProc)(const int32_t *flag);

/* What a plug-in exports. Declared here so that a plug-in whose
 * definition drifts from the contract does not compile. */
VELMORA_EXPORT int32_t Filter(uint8_t *pixels, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t width,
                              int32_t height, int32_t stride, const int32_t *params, int32_t count);
VELMORA_EXPORT const char *Properties(int32_t index);
VELMORA_EXPORT void FilterStopFlag(const int32_t *flag);

#ifdef __cplusplus
}
#endif

#endif
