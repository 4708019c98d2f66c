// SPDX-License-Identifier: GPL-3.0-or-later
// HelperDecoder.h - decoding a photo with DevIL, in a helper process.
//
// DevIL reads many formats but crashes, hangs or writes outside its buffers
// on damaged files. So it never runs in the program's own process:
// velmora-devil-helper (beside the program) decodes the file with limits on
// CPU time, memory and file size, no descriptors but the photo and a pipe,
// and a wall-clock deadline, and hands the pixels back through the pipe.
// Whatever goes wrong there becomes one plain reason here; the program and
// its window go on.
#pragma once

#include <string>

#include "Image.h"

// Reads the photo at `path` into `picture` (a 3-byte picture, rows as
// DevIL's in-process load gave them). On failure `picture` is unchanged and
// `error` holds the reason in plain words, without the path, such as "the
// file is damaged or not supported".
// When the picture itself cannot be made, `error` is kOutOfMemory.
bool DecodeWithHelper(const std::string &path, Image &picture, std::string &error);

inline constexpr const char *kOutOfMemory = "Out of memory!";
// The reason given for whatever the helper could not read.
inline constexpr const char *kDamagedOrUnsupported = "the file is damaged or not supported";

// Where the helper is; by default the program's own folder. Tests, whose
// programs live elsewhere, point it at the build's program folder.
void SetDevilHelperPath(const std::string &path);
std::string DevilHelperPath();
