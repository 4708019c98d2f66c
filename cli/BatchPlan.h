// SPDX-License-Identifier: GPL-3.0-or-later
// BatchPlan.h - which photos velmora-cli batch works on and where each
// result goes.
//
// A file named on the command line goes to OUT/<its name>; the photos in a
// named folder (and with `recursive` its sub-folders) go to OUT/<path
// inside the folder>; a line of a list is a file or folder like a
// command-line input, except that a relative file path without ".." keeps
// its folders (OUT/<path as written>), so a list made by find keeps the
// tree. In folders only photo files (by extension) count, hidden ones never.
// The output's extension is --format's or the input's, after the suffix.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BatchItem {
    std::string input;
    std::string relative;  // the output's path inside the output folder
    std::string output;
    std::string problem;  // set when the input could not even be listed
};

struct BatchInputs {
    std::vector<std::string> paths;
    std::optional<std::string> listFile;  // "-" for standard input
    bool recursive = false;
    std::string outFolder, suffix, format;
};

// The items sorted by their output path, each input once. False, with the
// reason in `error`, when an input does not exist, two inputs would give the
// same output, or an output would replace its own input.
bool PlanBatch(const BatchInputs &inputs, std::vector<BatchItem> &items, std::string &error);

struct Shard {
    uint32_t index = 0, count = 1;
};

// "I/N" with 0 <= I < N.
std::optional<Shard> ParseShard(const std::string &text);

// The order to work on the items at `indices` in: the largest input file
// first, so that a run does not end on one big photo while the other
// processors have nothing left to do. Equal sizes keep their order; a file
// whose size cannot be read counts as empty.
std::vector<size_t> LargestFirst(const std::vector<BatchItem> &items, std::vector<size_t> indices);

// The index-th of count shares: every count-th item from the index-th, so
// that every share gets a like mix of the folders. The shares of 0..count-1
// together hold every item exactly once.
std::vector<BatchItem> TakeShard(const std::vector<BatchItem> &items, Shard shard);
