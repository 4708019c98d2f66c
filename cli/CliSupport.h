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

// The options every command takes for its photos:
//   --quality N          JPEG quality 1..100 (default: that of the JPEG
//                        replaced, else 92)
//   --keep-orientation   leave the pixels as stored, not turned upright
//   --strip-metadata     write no metadata; --strip-location: none of the GPS
//   --force              overwrite an INPUT even when it holds what the
//                        output cannot (pages, transparency, deep samples)
// Takes them out of the arguments; false with `error` for a bad value.
bool TakePhotoOptions(Arguments &arguments, std::string &error);
extern const char *const kPhotoOptionsHelp;

// Loads INPUT into a 3-byte picture, upright unless asked otherwise; the
// first input's metadata goes into every output. False after the core
// has reported why.
bool LoadInput(Image &picture, const std::string &path);
// Saves the picture to OUTPUT in the format of its extension, with the
// first input's metadata.
bool SaveOutput(const Image &picture, const std::string &path);
