// SPDX-License-Identifier: GPL-3.0-or-later
// CliSupport.h - what every velmora-cli command shares: argument helpers
// and the one-line error rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Messages reported by the core during a command are gathered here and
// printed as one line when the command fails.
void BeginCollectingMessages();
std::string CollectedMessages();

// The message followed by any collected messages, on one line.
std::string FailureLine(const std::string &message);

// Prints "velmora-cli: <message>" (followed by any collected messages) as
// one line on stderr and returns `status`.
int Fail(const std::string &message, int status = kExitFailure);

std::optional<int32_t> ParseInt32(const std::string &text);
std::optional<uint32_t> ParseUInt32(const std::string &text);
// A fade factor as the program holds it: the text rounded once to single
// precision; nullopt unless it is a finite number.
std::optional<float> ParseFactor(const std::string &text);
