// PluginRun.h - one call of a plug-in's Filter on a picture: what the
// program, its preview, the command-line tool and the bench all do.
#pragma once

#include <cstdint>
#include <optional>

#include "Image.h"
#include "VelmoraFilter.h"

// The rectangle a plug-in changes: x0 <= x < x1, y0 <= y < y1, rows counted
// from the top, as the plug-in contract states.
struct PluginRegion {
    uint32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

PluginRegion WholePictureRegion(const Image &picture);

// Calls `filter` once on the region of the 3-byte picture, passing the
// setting as a one-value array, or null and 0 without a setting. False,
// reported and with the picture untouched, when the picture is no 3-byte
// picture or the region reaches outside it (the plug-in trusts both).
bool RunPlugin(Image &picture, FilterProc filter, const PluginRegion &region, std::optional<int32_t> setting);
