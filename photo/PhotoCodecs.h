// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoCodecs.h - the codecs of the formats read and written in this
// process, one source file each. A decoder fills an empty picture straight
// from the file's bytes, top row of the file to the top row of the
// picture, after checking the size with CheckPhotoSize; an encoder writes
// the whole picture to an open stream or descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Image.h"

// What a decoder made of the bytes. NotHandled: a valid file of a kind
// this codec leaves to the photo library (for example a CMYK JPEG).
enum class DecodeResult { Done, Failed, NotHandled };

DecodeResult DecodeJpeg(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodePng(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodeTiff(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodeGif(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodeWebp(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodeHeif(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodeBmp(const uint8_t *bytes, size_t size, Image &picture, std::string &error);
DecodeResult DecodePnm(const uint8_t *bytes, size_t size, Image &picture, std::string &error);

bool EncodeJpeg(const Image &picture, FILE *stream, int quality, std::string &error);
bool EncodePng(const Image &picture, FILE *stream, std::string &error);
// TIFF needs a seekable stream (it goes back to write the header).
bool EncodeTiff(const Image &picture, FILE *stream, std::string &error);
bool EncodeBmp(const Image &picture, FILE *stream, std::string &error);
bool EncodeWebp(const Image &picture, FILE *stream, std::string &error);
// Puts a colour profile into a whole WebP file (Exiv2 0.27 writes it
// under the wrong chunk name).
bool SetWebpIccProfile(std::vector<uint8_t> &webp, const std::vector<uint8_t> &icc, std::string &error);
bool EncodeAvif(const Image &picture, FILE *stream, std::string &error);
