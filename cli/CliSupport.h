// CliSupport.h - what every velmora-cli command shares: argument helpers,
// photo input and output, and the one-line error rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

using Arguments = std::vector<std::string>;

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Messages reported by the core during a command are gathered here and
// printed as one line when the command fails.
void BeginCollectingMessages();
std::string CollectedMessages();

// Prints "velmora-cli: <message>" (followed by any collected messages) as
// one line on stderr and returns `status`.
int Fail(const std::string &message, int status = kExitFailure);

// Takes "--name VALUE" out of the arguments; nullopt when absent. A missing
// value is reported through `error`.
std::optional<std::string> TakeOption(Arguments &arguments, const std::string &name, std::string &error);
// Takes a flag "--name" out of the arguments; true when it was there.
bool TakeFlag(Arguments &arguments, const std::string &name);

std::optional<int32_t> ParseInt32(const std::string &text);
std::optional<uint32_t> ParseUInt32(const std::string &text);

// Loads INPUT into a 3-byte picture; false after the core has reported why.
bool LoadInput(Image &picture, const std::string &path);
// Saves the picture to OUTPUT in the format of its extension.
bool SaveOutput(const Image &picture, const std::string &path);
