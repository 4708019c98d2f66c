// SPDX-License-Identifier: GPL-3.0-or-later
// RegionChecks.h - helpers for testing routines and plug-ins that work on
// a rectangle of a picture: random rectangles, the check that nothing
// outside the rectangle (row padding included) changed, a fresh thread
// for the random generator, and the plug-in contract checks.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "PixelRegion.h"
#include "TestSupport.h"

struct Region {
    uint32_t x0, y0, x1, y1;
    bool Contains(uint32_t x, uint32_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

std::string Describe(const Region &region);

// The rectangle `region` of a bare buffer in the plug-in layout, as the
// routines take it.
PixelRegion RegionOf(uint8_t *pixels, const Region &region, int32_t height, int32_t stride);
PixelRegion RegionOf(PixelBuffer &buffer, const Region &region);
PixelRegion WholeRegionOf(PixelBuffer &buffer);

// A random non-empty rectangle inside a picture of the given size.
Region RandomRegion(std::mt19937 &generator, int32_t width, int32_t height);

// The whole picture as a rectangle.
Region WholeRegion(const PixelBuffer &buffer);

// Picture sizes worth trying: one pixel, one row, one column, odd widths
// (padded rows) and a few ordinary ones.
const std::vector<std::pair<int32_t, int32_t>> &AwkwardSizes();

// Expects every byte outside the rectangle's pixels, padding included, to
// be as it was.
void ExpectOutsideUnchanged(const PixelBuffer &before, const PixelBuffer &after, const Region &region,
                            const std::string &what);

// Runs `work` on a new thread, where the random generator starts afresh.
void RunInFreshThread(const std::function<void()> &work);

// Loads the program plug-in `name` from Filters/<category>/ and checks
// what it exports: Filter, and Properties ("Amount" for index 0 and null
// for 1 and -1) exactly when `hasAmount`.
void ExpectPluginContract(const std::string &name, const std::string &category, bool hasAmount);

// Applies the plug-in to random pictures of awkward sizes on random
// rectangles with each setting (null: no parameter array) and expects
// nothing outside the rectangle or in the padding to change.
void ExpectPluginChangesOnlyRegion(const std::string &name, const std::vector<const int32_t *> &settings);

// "57" for a setting, "no setting" for a null parameter array.
std::string SettingText(const int32_t *setting);

// Applies the plug-in `name` with `setting` to random pictures of awkward
// sizes on random rectangles, and expects exactly what `expect` makes of
// the same picture and rectangle.
using RegionExpectation = std::function<void(PixelBuffer &, const Region &)>;
void ExpectPluginGives(const std::string &name, const int32_t *setting, const RegionExpectation &expect);
