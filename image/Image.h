// SPDX-License-Identifier: GPL-3.0-or-later
// Image.h - the one picture type of the program.
//
// Pixel memory is laid out as a bottom-up bitmap: 3 (or 4) bytes per pixel
// in the order blue, green, red, rows padded to `stride` (a multiple of 4),
// and the first row in memory is the bottom row of the picture. All
// coordinates passed to the operations count rows from the top, so pixel
// (x, y) starts at byte (height - 1 - y) * stride + x * bytesPerPixel.
// The same bytes are handed to the plug-ins unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "PixelMemory.h"
#include "PixelRegion.h"

struct Colour {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Colour &) const = default;
};

class Image {
public:
    Image() = default;
    Image(const Image &) = delete;
    Image &operator=(const Image &) = delete;
    // A picture moved from is left empty (not valid, no memory).
    Image(Image &&other) noexcept { *this = std::move(other); }
    Image &operator=(Image &&other) noexcept;

    void Create(uint32_t width, uint32_t height);
    void CreateWithAlpha(uint32_t width, uint32_t height);
    void Destroy();
    bool IsValid() const { return valid_; }

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    uint8_t BytesPerPixel() const { return bytesPerPixel_; }
    uint8_t *Pixels() { return pixels_.get(); }
    const uint8_t *Pixels() const { return pixels_.get(); }
    size_t ByteCount() const { return static_cast<size_t>(stride_) * height_; }

    void ClearToWhite();
    void PutPixel(uint32_t x, uint32_t y, uint8_t red, uint8_t green, uint8_t blue);
    Colour ReadPixel(int32_t x, int32_t y) const;

    void DrawInto(Image &target, int32_t x, int32_t y) const;
    // Draws through this picture as a mask: each byte of the target keeps
    // only the bits both have, so white leaves the target as it is and
    // black blackens it (the window's frame around the photo).
    void DrawMaskedInto(Image &target, int32_t x, int32_t y) const;
    void DrawRegionInto(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                        Image &target) const;

    // Makes this a 3-byte copy of `source`, in the memory it
    // has when that holds the copy (KeepsMemoryFor), else in fresh memory.
    // False, and this picture as it was, for a source that is not valid or
    // when there is no memory.
    bool CopyFrom(const Image &source);
    // True when a 3-byte width x height picture fits this one's memory
    // without wasting half of it, so that CopyFrom keeps that memory.
    bool KeepsMemoryFor(uint32_t width, uint32_t height) const;
    void DrawText(int32_t x, int32_t y, const std::string &text, int32_t points);

    // Byte offset of pixel (x, y); the caller keeps the coordinates in range.
    size_t OffsetOf(uint32_t x, uint32_t y) const {
        return PixelOffset(x, y, static_cast<int32_t>(height_), stride_, bytesPerPixel_);
    }

    // Row stride for a width and pixel size: width * bytes rounded up to 4.
    static int64_t StrideFor(uint32_t width, uint32_t bytesPerPixel);

private:
    void CreateWithBytes(uint32_t width, uint32_t height, uint8_t bytesPerPixel);
    void CopyRegion(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                    Image &target, bool andWithTarget) const;

    bool valid_ = false;
    uint8_t bytesPerPixel_ = 0;
    PixelBlock pixels_;
    size_t capacity_ = 0;  // the bytes of pixels_
    int32_t stride_ = 0;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
};
