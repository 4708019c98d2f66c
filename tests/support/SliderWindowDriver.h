// SPDX-License-Identifier: GPL-3.0-or-later
// SliderWindowDriver.h - drives the Properties and Fade Effects windows'
// logic without a window, one turn per pointer event as the window does.
#pragma once

#include <cstdint>
#include <string>

#include "SliderWindow.h"

// Artwork of known sizes in place of the program's files: "okay0"/"okay1"
// 60 x 24, "cancel0"/"cancel1" 70 x 24, "fadeeffects" 250 x 300 in a flat
// colour (kFadePanelColour). Other names give an empty picture.
void LoadTestArtwork(Image &picture, const std::string &name);
constexpr uint32_t kTestOkWidth = 60, kTestCancelWidth = 70, kTestButtonHeight = 24;
constexpr Colour kFadePanelColour{90, 120, 150, 0};

// The pointer moves to (x, y) with the left button held or not; one turn.
void MovePointer(SliderWindow &window, uint32_t x, uint32_t y, bool held);
// Press and release at (x, y), a turn after each.
void PressAndRelease(SliderWindow &window, uint32_t x, uint32_t y);
// Clicks the middle of a placed button (SliderWindow::kOkSlot or kCancelSlot).
void ClickButton(SliderWindow &window, const SliderWindowParts &parts, int slot);
