// SPDX-License-Identifier: GPL-3.0-or-later
// PictureCopy.h - a plug-in's scratch copy of the whole picture buffer
// (height * stride bytes, padding included), freed when it goes out of
// scope. Allocation can fail: check Ok() before using it.
#pragma once

#include <cstdint>
#include <cstring>

#include "Effects.h"
#include "MappedMemory.h"

class PictureCopy {
public:
    // A byte-for-byte copy of the picture.
    PictureCopy(const uint8_t *pixels, int32_t height, int32_t stride) : PictureCopy(height, stride) {
        if (data_) std::memcpy(data_, pixels, bytes_);
    }
    // A zero-filled buffer of the picture's size.
    PictureCopy(int32_t height, int32_t stride)
        : bytes_(PictureBytes(height, stride)), data_(mapped_memory::Map(bytes_, mappedBytes_)) {}
    ~PictureCopy() { mapped_memory::Unmap(data_, mappedBytes_); }
    PictureCopy(const PictureCopy &) = delete;
    PictureCopy &operator=(const PictureCopy &) = delete;

    bool Ok() const { return data_ != nullptr; }
    uint8_t *Data() { return data_; }
    size_t Bytes() const { return bytes_; }
    // Copies the picture into this buffer again (for a fresh snapshot).
    void Refresh(const uint8_t *pixels) { std::memcpy(data_, pixels, bytes_); }

private:
    size_t bytes_;
    size_t mappedBytes_ = 0;
    uint8_t *data_;
};
