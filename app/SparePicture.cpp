// SPDX-License-Identifier: GPL-3.0-or-later
#include "SparePicture.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

constexpr size_t kPageBytes = 4096;

// A fresh 3-byte picture with every page of its memory already given out
// by the kernel: one write to each page does it.
Image TouchedPicture(uint32_t width, uint32_t height) {
    Image picture;
    picture.Create(width, height);
    if (!picture.IsValid()) return picture;
    volatile uint8_t *pixels = picture.Pixels();
    for (size_t offset = 0; offset < picture.ByteCount(); offset += kPageBytes) pixels[offset] = 0;
    return picture;
}

}  // namespace

SparePicture::~SparePicture() { WaitForWorker(); }

void SparePicture::WaitForWorker() {
    if (!making_.valid()) return;
    Image made = making_.get();
    if (made.IsValid() && ready_.size() < kCount) ready_.push_back(std::move(made));
}

// Takes what the worker made once it is done, without waiting for it.
void SparePicture::CollectFinishedWork() {
    if (making_.valid() && making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) WaitForWorker();
}

void SparePicture::Prepare(uint32_t width, uint32_t height, size_t most) {
    CollectFinishedWork();
    if (making_.valid() || width == 0 || height == 0) return;
    std::erase_if(ready_, [&](const Image &spare) { return !spare.KeepsMemoryFor(width, height); });
    if (ready_.size() >= kCount || most == 0) return;
    try {
        making_ = std::async(std::launch::async, TouchedPicture, width, height);
        makingBytes_ = static_cast<size_t>(Image::StrideFor(width, 3)) * height;
    } catch (const std::system_error &) {
        // No thread to be had: the memory is made when it is needed.
    }
}

Image SparePicture::Take(uint32_t width, uint32_t height) {
    const auto fits = [&](const Image &spare) { return spare.KeepsMemoryFor(width, height); };
    CollectFinishedWork();
    auto found = std::find_if(ready_.begin(), ready_.end(), fits);
    if (found == ready_.end()) {
        WaitForWorker();
        found = std::find_if(ready_.begin(), ready_.end(), fits);
        if (found == ready_.end()) return Image();
    }
    Image taken = std::move(*found);
    ready_.erase(found);
    return taken;
}

void SparePicture::GiveBack(Image &&picture) {
    if (picture.IsValid() && ready_.size() < kCount) ready_.push_back(std::move(picture));
}

void SparePicture::Clear() {
    WaitForWorker();
    ready_.clear();
}

size_t SparePicture::Bytes() const {
    size_t bytes = making_.valid() ? makingBytes_ : 0;
    for (const Image &spare : ready_) bytes += spare.ByteCount();
    return bytes;
}
