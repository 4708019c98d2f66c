// SPDX-License-Identifier: GPL-3.0-or-later
// SparePicture.h - a picture's worth of memory, or two, made ready before
// it is needed. The undo history rebuilds a state into it and keeps
// pictures in it, so that neither an undo nor a click waits for the kernel
// to hand out and clear fresh pages: for a 24-megapixel photo the first
// touch of a fresh block costs tens of milliseconds, and hundreds where
// free memory must first be gathered into huge pages. The memory is made
// on a worker thread, every page touched there, off the path of any input.
// Two are kept so that a step that keeps a picture still leaves one for an
// undo straight after it, while the worker makes the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <vector>

#include "Image.h"

class SparePicture {
public:
    static constexpr size_t kCount = 2;

    SparePicture() = default;
    SparePicture(SparePicture &&) noexcept = default;
    SparePicture &operator=(SparePicture &&) noexcept = default;
    ~SparePicture();

    // Starts making memory for a width x height picture ready on a worker
    // thread while there are fewer than kCount spares, and `most` allows
    // one more, unless the worker is at it already (one at a time, so that
    // Take never waits for more than one). Spares of another size are let
    // go.
    void Prepare(uint32_t width, uint32_t height, size_t most = kCount);
    // A spare whose memory holds a width x height picture (waiting for the
    // worker when it is making one and none is ready), else an empty
    // picture. What it shows is left over: the caller copies into it
    // (Image::CopyFrom keeps memory that fits).
    Image Take(uint32_t width, uint32_t height);
    // Keeps the picture's memory as a spare while there are fewer than
    // kCount.
    void GiveBack(Image &&picture);
    // Lets all spare memory go.
    void Clear();
    // The bytes of the spares, ready or being made.
    size_t Bytes() const;

private:
    void WaitForWorker();
    void CollectFinishedWork();

    std::vector<Image> ready_;
    std::future<Image> making_;
    size_t makingBytes_ = 0;
};
