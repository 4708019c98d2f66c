// SPDX-License-Identifier: GPL-3.0-or-later
// SliderReadings.h - what the modal windows read off their slider (0.0 to
// 100.0).
#pragma once

#include <cstdint>

// A plug-in's setting: the slider's value truncated toward zero, so 57.9
// passes 57 and the untouched slider passes 100.
inline int32_t SettingOfSlider(float value) { return static_cast<int32_t>(value); }

// The fade factor: the value times 0.01 in single precision (0.01f is a
// little below 0.01), so a value of 30 gives 0.29999998, not 0.3.
inline float FadeFactorOfSlider(float value) { return value * 0.01f; }
