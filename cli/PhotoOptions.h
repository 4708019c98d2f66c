// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoOptions.h - how velmora-cli reads its INPUT photos and writes its
// OUTPUT photos, and the options every photo command takes for that:
//   --quality N          JPEG quality 1..100 (default: that of the JPEG
//                        replaced, else 92)
//   --keep-orientation   the pixels as stored, not turned upright
//   --strip-metadata     no camera data, XMP, IPTC or colour profile
//   --strip-location     everything but the GPS position
//   --allow-loss         overwrite an INPUT even when OUTPUT cannot hold
//                        all it holds (pages, transparency, deep samples)
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "Image.h"
#include "PendingFile.h"

// Adds the photo options to a command.
void AddPhotoOptions(CLI::App &command);

// Forgets the photos read so far, so that the next INPUT is the first
// again (batch works through many photos, each on its own).
void BeginPhotoRun();

// Loads INPUT into a 3-byte picture, upright unless asked otherwise; the
// first INPUT's metadata goes into every OUTPUT. False after the core has
// reported why.
bool LoadInput(Image &picture, const std::string &path);
// Saves the picture to OUTPUT in the format of its extension, with the
// first INPUT's metadata. Refuses (with the one message) to overwrite an
// INPUT that holds what OUTPUT cannot, unless --allow-loss was given.
bool SaveOutput(const Image &picture, const std::string &path);
// SaveOutput up to the file's last step: OUTPUT written into `file` but not
// yet in its place, for the caller to commit (PendingFile::Commit) while it
// works on the next photo. False after the one message.
bool WriteOutput(const Image &picture, const std::string &path, PendingFile &file);
