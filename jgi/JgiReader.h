// SPDX-License-Identifier: GPL-3.0-or-later
// JgiReader.h - reading the artwork format JGI.
#pragma once

#include <cstdint>
#include <string>

#include "BinaryFile.h"
#include "Image.h"

// Reads a JGI file into `picture` (3 bytes per pixel). On any failure,
// from a missing file to a damaged one, reports "JGI could not load!" and
// leaves the picture exactly as it was. True when the picture was read.
bool ReadJGI(Image &picture, const std::string &path);

// Decodes one channel record (length, bit stream) from `file` into `plane`
// of width x height bytes, row r of the plane being memory row r of the
// picture. Consumes exactly one record. False, without a message, when the
// record is damaged or cut short; the plane may then be partly written.
bool LOADJGI8(BinaryFile &file, uint8_t *plane, uint32_t width, uint32_t height, uint32_t q);
