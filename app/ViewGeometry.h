// SPDX-License-Identifier: GPL-3.0-or-later
// ViewGeometry.h - where and how large the photo is shown in the client
// area: fitted into the space beside the button panel and above the status
// bar, never enlarged, then scaled by the zoom, and centred.
#pragma once

#include <cstdint>

// Room the layout keeps free around the photo.
constexpr int32_t kPanelWidth = 120;         // the button panel on the left
constexpr int32_t kHorizontalMargins = 240;  // panel plus the right-hand frame
constexpr int32_t kVerticalMargins = 50;     // top and bottom frame
constexpr int32_t kTopMargin = 20;

// The panel's last group ends this far down the client area; above the
// first group is only the name, which a short client area gives up.
constexpr int32_t kPanelContentBottom = 544;
constexpr int32_t kMostPanelRise = 88;

struct DisplaySize {
    uint32_t width = 0, height = 0;
    bool operator==(const DisplaySize &) const = default;
};

struct PhotoPosition {
    int32_t left = 0, top = 0;
    bool operator==(const PhotoPosition &) const = default;
};

// The size of the display picture for a photo of photoWidth x photoHeight
// in a client area of clientWidth x clientHeight with a status bar of
// statusBarHeight, at the zoom. Every product is truncated towards zero.
DisplaySize FitDisplaySize(int32_t clientWidth, int32_t clientHeight, int32_t statusBarHeight, uint32_t photoWidth,
                           uint32_t photoHeight, float zoom);

// The top-left corner of a display picture of that size: centred in the
// width beside the panel and in the height less the margins. The halves are
// unsigned shifts, so a client area smaller than the margins puts the
// picture far off to the right or bottom rather than to the left or top.
PhotoPosition PlacePhoto(uint32_t clientWidth, uint32_t clientHeight, DisplaySize display);

// How far the panel (its artwork and buttons) is drawn raised so that its
// last group stays above the status bar: none while it fits, at most the
// height of the name above the first group.
uint32_t PanelRise(uint32_t clientHeight, uint32_t statusBarHeight);

// The least height above the status bar that shows every button with the
// panel raised.
constexpr int32_t kSmallestPanelRoom = kPanelContentBottom - kMostPanelRise;
