// SPDX-License-Identifier: GPL-3.0-or-later
// JgiWriter.cpp - stores a picture as a JGI file (layout in JgiReader.cpp),
// through a temporary file beside the target that replaces it when whole.
#include "JgiWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "JgiFormat.h"
#include "MessageReport.h"
#include "PixelMemory.h"

namespace {

bool WriteHeader(BinaryFile &file, uint32_t q, uint32_t width, uint32_t height) {
    uint8_t header[kJgiHeaderBytes];
    WriteLittleEndian32(q, header);
    WriteLittleEndian32(width, header + 4);
    WriteLittleEndian32(height, header + 8);
    return file.Write(header, sizeof header) == sizeof header;
}

// The pixel memory of a 3-byte picture as it is, padding included. A
// 4-byte picture is written row by row in the 3-byte layout that the
// header's width implies.
bool WriteRawPixels(BinaryFile &file, const Image &picture) {
    if (picture.BytesPerPixel() == 3) return file.Write(picture.Pixels(), picture.ByteCount()) == picture.ByteCount();
    std::vector<uint8_t> row(static_cast<size_t>(Image::StrideFor(picture.Width(), 3)), 0);
    for (uint32_t memoryRow = 0; memoryRow < picture.Height(); ++memoryRow) {
        const uint8_t *from = picture.Pixels() + size_t{memoryRow} * picture.Stride();
        for (uint32_t x = 0; x < picture.Width(); ++x)
            for (uint32_t channel = 0; channel < 3; ++channel)
                row[size_t{x} * 3 + channel] = from[size_t{x} * picture.BytesPerPixel() + channel];
        if (file.Write(row.data(), row.size()) != row.size()) return false;
    }
    return true;
}

// Blue, green and red planes, each coded into one channel record. Without
// memory for the plane every channel reports its missing plane.
bool WriteChannelRecords(BinaryFile &file, const Image &picture, uint32_t q) {
    const uint32_t width = picture.Width(), height = picture.Height();
    PixelBlock plane = AllocatePixelMemory(size_t{width} * height);
    bool written = true;
    for (uint32_t channel = 0; channel < 3; ++channel) {
        for (uint32_t row = 0; plane && row < height; ++row) {
            uint8_t *to = plane.get() + size_t{row} * width;
            for (uint32_t x = 0; x < width; ++x)
                to[x] = picture.Pixels()[picture.OffsetOf(x, height - 1 - row) + channel];
        }
        written = WriteCompressed2(file, plane.get(), width, height, q) && written;
    }
    return written;
}

std::string FolderOf(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string FileNameOf(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file takes the permissions that the process's umask allows; a
// replaced file keeps its own.
mode_t ModeForTarget(const std::string &target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0) return existing.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Creates an empty, uniquely named file in the target's folder; "" when the
// folder cannot be written.
std::string CreateTemporaryBeside(const std::string &target) {
    std::string pattern = FolderOf(target) + "/." + FileNameOf(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int descriptor = mkstemp(name.data());
    if (descriptor < 0) return "";
    close(descriptor);
    return name.data();
}

bool WriteContents(BinaryFile &file, const Image &picture, uint32_t q) {
    if (!WriteHeader(file, q, picture.Width(), picture.Height())) return false;
    return q == 0 ? WriteRawPixels(file, picture) : WriteChannelRecords(file, picture, q);
}

}  // namespace

bool WriteJGI(const Image &picture, const std::string &path, uint32_t q) {
    if (!picture.IsValid()) {
        ReportError("Could not save file!");
        return false;
    }
    const std::string temporary = CreateTemporaryBeside(path);
    if (temporary.empty()) return false;
    BinaryFile file;
    bool written = file.Open(temporary, BinaryFile::kWrite) && WriteContents(file, picture, q) && file.Flush();
    written = file.Close() && written;
    written =
        written && chmod(temporary.c_str(), ModeForTarget(path)) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
    if (!written) unlink(temporary.c_str());
    return written;
}
