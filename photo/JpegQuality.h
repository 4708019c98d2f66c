// SPDX-License-Identifier: GPL-3.0-or-later
// JpegQuality.h - the quality setting a JPEG file was most likely made
// with, read from its quantisation tables.
//
// Encoders built on the reference tables (libjpeg and nearly every camera
// and program) scale them by the quality; the estimate is the quality whose
// scaled tables come closest to the file's, so a file made by libjpeg gives
// back exactly the quality it was made with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// 1..100, or nothing when the bytes are not a readable JPEG.
std::optional<int> EstimateJpegQuality(const uint8_t *bytes, size_t size);
std::optional<int> EstimateJpegQualityOfFile(const std::string &path);
