// SPDX-License-Identifier: GPL-3.0-or-later
// BenchPicture.h - the 24-megapixel photo-like picture every timing runs
// on, made once at start (smooth gradients plus noise), and the helpers
// that run an operation on a fresh copy of it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "Image.h"
#include "PixelRegion.h"

constexpr uint32_t kBenchWidth = 6000;
constexpr uint32_t kBenchHeight = 4000;

// The untouched picture.
const Image &BenchPhoto();
// A working copy, reset to BenchPhoto() before every timed step.
Image &WorkPhoto();
void RestoreWorkPhoto();

// An operation on the whole picture in the plug-in layout.
using RegionOperation = std::function<void(const PixelRegion &region)>;

// Times `operation` on the working copy, restoring it (untimed) first.
void TimeOnWorkPhoto(benchmark::State &state, const RegionOperation &operation);

// Registers a benchmark of one step per iteration, repeated `repetitions`
// times so that the table can take the median.
benchmark::internal::Benchmark *RegisterTimed(const std::string &name, int repetitions,
                                              std::function<void(benchmark::State &)> body);
