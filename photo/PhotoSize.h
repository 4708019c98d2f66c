// PhotoSize.h - the largest photo Velmora opens, checked with the width and
// height from a file's header before any pixel memory is taken.
#pragma once

#include <cstdint>
#include <string>

// At most 250 megapixels, and at most what the picture type can address
// (2 GiB of pixel memory at 3 bytes per pixel, rows padded to 4 bytes).
constexpr uint64_t kMaxPhotoPixels = 250'000'000;

// True when a picture of this size may be made; otherwise `error` says why
// in plain words.
bool CheckPhotoSize(uint64_t width, uint64_t height, std::string &error);
