// SPDX-License-Identifier: GPL-3.0-or-later
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// Manages a picture's pixel block and copies pixels between pictures. Creation sizes the block
// from the padded row stride and marks the picture valid only once the memory is there; pixel
// access and copying test that mark first. The draw calls all end in one clipped rectangle copy,
// and CopyFrom goes through it too, after settling whether the present block can stay. Stride,
// height and pixel size must be set before a pixel is touched, because its offset is computed from
// them.
int64_t Image::StrideFor(uint32_t width, uint32_t bytesPerPixel) {
    int64_t stride = static_cast<int64_t>(width) * bytesPerPixel;
    // Three pixels of 3 bytes take 9 bytes, and (9 + 3) / 4 * 4 gives 12; a row of 12 bytes stays
    // 12.
    return (stride + 3) / 4 * 4;
}

void Image::CreateWithBytes(uint32_t width, uint32_t height, uint8_t bytesPerPixel) {
    // The old picture goes first, so an early return below leaves this one empty and not valid.
    Destroy();
    if (width == 0 || height == 0) return;
    // Plug-ins see the geometry as signed 32-bit values and address the
    // buffer with them, so a picture must stay within that range.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t stride = StrideFor(width, bytesPerPixel);
    // Stride and height are each tested before they are multiplied, so the 64-bit product cannot
    // overflow.
    if (width > kLimit || height > kLimit || stride > kLimit || stride * height > kLimit) return;
    PixelBlock memory = AllocatePixelMemory(static_cast<size_t>(stride) * height);
    if (!memory) return;
    pixels_ = std::move(memory);
    capacity_ = static_cast<size_t>(stride) * height;
    bytesPerPixel_ = bytesPerPixel;
    stride_ = static_cast<int32_t>(stride);
    width_ = width;
    height_ = height;
    valid_ = true;
}

Image &Image::operator=(Image &&other) noexcept {
    if (&other == this) return *this;
    valid_ = std::exchange(other.valid_, false);
    bytesPerPixel_ = std::exchange(other.bytesPerPixel_, 0);
    // The block held until now is freed here; the deleter, with the mapped size, moves along with
    // the pointer.
    pixels_ = std::move(other.pixels_);
    capacity_ = std::exchange(other.capacity_, 0);
    stride_ = std::exchange(other.stride_, 0);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    return *this;
}

void Image::Create(uint32_t width, uint32_t height) { CreateWithBytes(width, height, 3); }

void Image::CreateWithAlpha(uint32_t width, uint32_t height) { CreateWithBytes(width, height, 4); }

void Image::Destroy() {
    pixels_.reset();
    capacity_ = 0;
    valid_ = false;
    bytesPerPixel_ = 0;
    stride_ = 0;
    width_ = 0;
    height_ = 0;
}

// Fourth bytes and row padding keep their values, since PutPixel writes only the colour bytes.
void Image::ClearToWhite() {
    for (uint32_t y = 0; y < height_; ++y)
        for (uint32_t x = 0; x < width_; ++x) PutPixel(x, y, 255, 255, 255);
}

void Image::PutPixel(uint32_t x, uint32_t y, uint8_t red, uint8_t green, uint8_t blue) {
    if (!valid_ || x >= width_ || y >= height_) return;
    uint8_t *pixel = pixels_.get() + OffsetOf(x, y);
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
}

// Coordinates outside the picture give all zeros, which looks the same as a black pixel. A 3-byte
// picture reports alpha 0. The negative tests come before the casts, which would turn -1 into a
// huge column.
Colour Image::ReadPixel(int32_t x, int32_t y) const {
    if (!valid_ || x < 0 || y < 0 || static_cast<uint32_t>(x) >= width_ || static_cast<uint32_t>(y) >= height_)
        return Colour{};
    const uint8_t *pixel = pixels_.get() + OffsetOf(x, y);
    return Colour{pixel[2], pixel[1], pixel[0], bytesPerPixel_ == 4 ? pixel[3] : uint8_t{0}};
}

// Copies (or ANDs) the colour bytes of a rectangle of this picture into the
// target, clipped to both pictures. The fourth byte of a 4-byte target is
// left as it was.
void Image::CopyRegion(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                       Image &target, bool andWithTarget) const {
    if (!valid_ || !target.valid_ || width <= 0 || height <= 0) return;
    // The edges are 64-bit because x + width can pass the 32-bit range.
    int64_t left = x, top = y, srcLeft = sourceX, srcTop = sourceY;
    int64_t right = left + width, bottom = top + height;
    // Clip against the source picture.
    if (srcLeft < 0) {
        // The target start moves by the columns missing in the source, while right stays: x 10,
        // sourceX -5 and width 20 give left 15 and right 30, so 15 columns remain.
        left -= srcLeft;
        srcLeft = 0;
    }
    if (srcTop < 0) {
        top -= srcTop;
        srcTop = 0;
    }
    // With a source 100 wide and srcLeft 90, at most 10 columns are left. A start beyond the
    // source's edge puts right before left, which the emptiness test below catches.
    right = std::min<int64_t>(right, left + (static_cast<int64_t>(width_) - srcLeft));
    bottom = std::min<int64_t>(bottom, top + (static_cast<int64_t>(height_) - srcTop));
    // Clip against the target picture.
    if (left < 0) {
        // A target start of -4 skips the first 4 source columns, so the visible part still shows
        // the right pixels.
        srcLeft -= left;
        left = 0;
    }
    if (top < 0) {
        srcTop -= top;
        top = 0;
    }
    right = std::min<int64_t>(right, target.width_);
    bottom = std::min<int64_t>(bottom, target.height_);
    if (left >= right || top >= bottom) return;

    const int sourceBytes = bytesPerPixel_, targetBytes = target.bytesPerPixel_;
    // Between two 3-byte pictures a row's run is one block of bytes.
    const bool packedRuns = sourceBytes == 3 && targetBytes == 3 && &target != this;
    const size_t runBytes = static_cast<size_t>(right - left) * 3;
    for (int64_t row = top; row < bottom; ++row) {
        // Rows are counted from the top in both pictures, and each OffsetOf turns them into its
        // own bottom-up position, so pictures of different heights still line up.
        const uint8_t *from =
            pixels_.get() + OffsetOf(static_cast<uint32_t>(srcLeft), static_cast<uint32_t>(srcTop + row - top));
        uint8_t *to = target.pixels_.get() + target.OffsetOf(static_cast<uint32_t>(left), static_cast<uint32_t>(row));
        if (packedRuns && !andWithTarget) {
            // A picture drawn into itself never gets here: its runs could overlap, which memcpy
            // does not allow.
            std::memcpy(to, from, runBytes);
            continue;
        }
        if (packedRuns) {
            for (size_t i = 0; i < runBytes; ++i) to[i] &= from[i];
            continue;
        }
        // Each pointer advances by its own picture's pixel size, so 3-byte and 4-byte pictures can
        // be mixed.
        for (int64_t column = left; column < right; ++column, from += sourceBytes, to += targetBytes) {
            if (andWithTarget) {
                to[0] &= from[0];
                to[1] &= from[1];
                to[2] &= from[2];
            } else {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
}

void Image::DrawInto(Image &target, int32_t x, int32_t y) const {
    if (!valid_) return;
    // The casts keep the values, as CreateWithBytes refuses a side above the signed 32-bit range.
    CopyRegion(x, y, 0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_), target, false);
}

void Image::DrawMaskedInto(Image &target, int32_t x, int32_t y) const {
    if (!valid_) return;
    CopyRegion(x, y, 0, 0, static_cast<int32_t>(width_), static_cast<int32_t>(height_), target, true);
}

void Image::DrawRegionInto(int32_t x, int32_t y, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                           Image &target) const {
    CopyRegion(x, y, sourceX, sourceY, width, height, target, false);
}

bool Image::KeepsMemoryFor(uint32_t width, uint32_t height) const {
    const size_t bytes = static_cast<size_t>(StrideFor(width, 3)) * height;
    // With a capacity of 1200, a need of 601 to 1200 bytes keeps the block; 600 does not.
    return valid_ && pixels_ && width > 0 && height > 0 && bytes <= capacity_ && bytes > capacity_ / 2;
}

bool Image::CopyFrom(const Image &source) {
    if (!source.valid_) return false;
    if (&source == this) return true;
    if (!KeepsMemoryFor(source.width_, source.height_)) {
        // The new block is taken in a separate picture and moved in only when valid, so a failed
        // allocation costs this picture nothing.
        Image copy;
        copy.Create(source.width_, source.height_);
        if (!copy.valid_) return false;
        *this = std::move(copy);
    }
    // Memory kept from an earlier picture holds its bytes, so the padding
    // at the end of each row is cleared as in a fresh picture.
    bytesPerPixel_ = 3;
    // The geometry must be final before DrawInto, which clips against it and places rows by it.
    // The capacity stays that of the block, which may be larger than the new picture needs.
    stride_ = static_cast<int32_t>(StrideFor(source.width_, 3));
    width_ = source.width_;
    height_ = source.height_;
    source.DrawInto(*this, 0, 0);
    // Width 5 gives 15 row bytes in a stride of 16, so one byte per row is cleared.
    const size_t rowBytes = static_cast<size_t>(width_) * 3, padding = static_cast<size_t>(stride_) - rowBytes;
    if (padding > 0)
        for (uint32_t row = 0; row < height_; ++row)
            std::memset(pixels_.get() + static_cast<size_t>(row) * stride_ + rowBytes, 0, padding);
    return true;
}
