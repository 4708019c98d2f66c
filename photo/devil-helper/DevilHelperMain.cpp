// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-devil-helper: decodes the photo on standard input with DevIL and
// writes its pixels to standard output (DevilHelperProtocol.h).
//
// The program starts it with limits on CPU time, memory and file size and
// with no descriptors but its standard ones; it takes the last step itself
// and opens no more files once the photo is read. The type of the photo
// comes from its first bytes: the helper never sees a file name.
#include <IL/il.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "DevilHelperProtocol.h"

// Under AddressSanitizer the memory limit cannot be an address-space cap
// (the sanitizer reserves terabytes up front), so the sanitizer's own
// allocator refuses what the cap would.
extern "C" const char *__asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=3072:detect_leaks=0";
}

namespace {

enum ExitCode { kDecoded = 0, kUnreadable = 2, kUnknownType = 3, kUndecodable = 4, kTooLarge = 5, kCannotAnswer = 6 };

bool ReadAll(int descriptor, std::vector<uint8_t> &bytes) {
    uint8_t block[1 << 16];
    for (;;) {
        const ssize_t got = read(descriptor, block, sizeof block);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (bytes.size() + static_cast<size_t>(got) > kDevilHelperMaxInputBytes) return false;
        bytes.insert(bytes.end(), block, block + got);
    }
}

bool WriteAll(const void *data, size_t size) {
    const uint8_t *from = static_cast<const uint8_t *>(data);
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, from, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        from += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// From here on nothing can be opened: the photo is in memory.
void CloseTheDoor() {
    const rlimit descriptors{3, 3};
    setrlimit(RLIMIT_NOFILE, &descriptors);
}

// Sends the bound image as blue, green, red rows, top row first, exactly as
// the program reads DevIL's pixels: 8-bit blue-green-red rows as they are,
// anything else converted to 8-bit red, green, blue by DevIL first.
ExitCode AnswerWithBoundImage() {
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH), height = ilGetInteger(IL_IMAGE_HEIGHT);
    if (width <= 0 || height <= 0) return kUndecodable;
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kDevilHelperMaxPixels) return kTooLarge;
    const bool topRowFirst = ilGetInteger(IL_IMAGE_ORIGIN) != IL_ORIGIN_LOWER_LEFT;
    const bool blueFirst = ilGetInteger(IL_IMAGE_FORMAT) == IL_BGR && ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE;
    if (!blueFirst && !ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE)) return kUndecodable;
    const uint8_t *data = ilGetData();
    if (!data || ilGetInteger(IL_IMAGE_BYTES_PER_PIXEL) != 3 || ilGetInteger(IL_IMAGE_WIDTH) != width ||
        ilGetInteger(IL_IMAGE_HEIGHT) != height)
        return kUndecodable;

    const uint32_t header[kDevilHelperHeaderWords] = {kDevilHelperMagic, static_cast<uint32_t>(width),
                                                      static_cast<uint32_t>(height)};
    if (!WriteAll(header, sizeof header)) return kCannotAnswer;
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> row(rowBytes);
    for (ILint y = 0; y < height; ++y) {
        const uint8_t *from = data + static_cast<size_t>(topRowFirst ? y : height - 1 - y) * rowBytes;
        if (blueFirst) {
            std::memcpy(row.data(), from, rowBytes);
        } else {
            for (size_t i = 0; i < rowBytes; i += 3) {
                row[i] = from[i + 2];
                row[i + 1] = from[i + 1];
                row[i + 2] = from[i];
            }
        }
        if (!WriteAll(row.data(), rowBytes)) return kCannotAnswer;
    }
    return kDecoded;
}

}  // namespace

int main() {
    std::vector<uint8_t> photo;
    if (!ReadAll(STDIN_FILENO, photo) || photo.empty()) return kUnreadable;
    close(STDIN_FILENO);
    ilInit();
    CloseTheDoor();

    const ILenum type = ilDetermineTypeL(photo.data(), static_cast<ILuint>(photo.size()));
    if (type == IL_TYPE_UNKNOWN) return kUnknownType;
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    if (!ilLoadL(type, photo.data(), static_cast<ILuint>(photo.size()))) return kUndecodable;
    std::vector<uint8_t>().swap(photo);
    return AnswerWithBoundImage();
}
