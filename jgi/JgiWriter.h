// SPDX-License-Identifier: GPL-3.0-or-later
// JgiWriter.h - writing the artwork format JGI (layout in JgiReader.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "BinaryFile.h"
#include "Image.h"

// Stores the picture as a JGI file: q = 0 uncompressed, q >= 1 block coded
// with the step 2^q. The file is written beside `path` under a temporary
// name and renamed over it once complete, so `path` never holds a
// half-written file. An invalid picture reports "Could not save file!";
// a file that cannot be created is given up without a message (the
// artwork loader's read-back reports it). True when the file was written.
bool WriteJGI(const Image &picture, const std::string &path, uint32_t q);

// Appends one channel record (length, bit stream) coding the width x height
// `plane` (row r = memory row r of the picture) to `file`. Reports
// "WriteCompressed2: imageData==NULL" for a missing plane and "Failed
// WriteCompressed2: file==NULL" for a file that is not open, writing
// nothing. False when nothing or not all of the record was written.
bool WriteCompressed2(BinaryFile &file, const uint8_t *plane, uint32_t width, uint32_t height, uint32_t q);
