// SPDX-License-Identifier: GPL-3.0-or-later
// BenchSuites.h - the groups of timings, each registering its benchmarks
// and its lines of the table.
#pragma once

#include <string>
#include <vector>

void RegisterRoutineBenchmarks();
void RegisterPluginBenchmarks();
// Writes the JPEG and BMP it loads into `folder` first.
void RegisterPhotoBenchmarks(const std::string &folder);
// The peak memory of applying Emboss, measured in a child process; call
// before the big pictures exist. Returns the line for below the table.
std::string MeasureEmbossPeakMemory();

// Undo and redo of single steps through the undo history on the big
// picture, and the memory it keeps; the lines for below the table.
std::vector<std::string> MeasureUndo();

constexpr int kFastRepetitions = 5;
constexpr int kPlainRepetitions = 1;
