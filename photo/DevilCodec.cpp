// SPDX-License-Identifier: GPL-3.0-or-later
// The thin layer between DevIL's images and Image. Every transfer uses
// IL_UNSIGNED_BYTE: the bytes are colour values 0..255.
#include "DevilCodec.h"

#include <IL/il.h>
#include <IL/ilu.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "MappedMemory.h"
#include "PendingFile.h"
#include "PhotoLibrary.h"
#include "TwoThreads.h"

namespace {

// One DevIL image, bound while it lives and deleted when it goes.
class BoundLibraryImage {
public:
    BoundLibraryImage() {
        ilGenImages(1, &id_);
        ilBindImage(id_);
    }
    ~BoundLibraryImage() { ilDeleteImages(1, &id_); }
    BoundLibraryImage(const BoundLibraryImage &) = delete;
    BoundLibraryImage &operator=(const BoundLibraryImage &) = delete;

private:
    ILuint id_ = 0;
};

// The channel order of packed rows handed to or read from the library.
enum class ChannelOrder { RedFirst, BlueFirst };

// Calls copyRow(y, row) for every row of the picture, where `row` counts
// the packed rows of the library (top row first or bottom row first); the
// rows are split over two threads.
template <typename CopyRow>
void ForEachPackedRow(const Image &picture, bool topRowFirst, const CopyRow &copyRow) {
    const uint32_t height = picture.Height();
    RunOnTwoThreads(0, height, picture.ByteCount(), [&](uint32_t first, uint32_t end) {
        for (uint32_t row = first; row < end; ++row) copyRow(topRowFirst ? row : height - 1 - row, row);
    });
}

// Copies packed rows into a 3-byte picture.
void CopyRowsFromLibrary(const uint8_t *packed, Image &picture, bool topRowFirst, ChannelOrder order) {
    const size_t rowBytes = static_cast<size_t>(picture.Width()) * 3;
    ForEachPackedRow(picture, topRowFirst, [&](uint32_t y, uint32_t row) {
        const uint8_t *from = packed + row * rowBytes;
        uint8_t *to = picture.Pixels() + picture.OffsetOf(0, y);
        if (order == ChannelOrder::BlueFirst) {
            std::memcpy(to, from, rowBytes);
            return;
        }
        for (size_t i = 0; i < rowBytes; i += 3) {
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
        }
    });
}

// Copies the picture's blue, green and red bytes into packed rows.
void CopyRowsToLibrary(const Image &picture, uint8_t *packed, bool topRowFirst, ChannelOrder order) {
    const uint32_t width = picture.Width();
    const int bytes = picture.BytesPerPixel();
    const int blue = order == ChannelOrder::BlueFirst ? 0 : 2;
    ForEachPackedRow(picture, topRowFirst, [&](uint32_t y, uint32_t row) {
        const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
        uint8_t *to = packed + static_cast<size_t>(row) * width * 3;
        if (order == ChannelOrder::BlueFirst && bytes == 3) {
            std::memcpy(to, from, static_cast<size_t>(width) * 3);
            return;
        }
        for (uint32_t x = 0; x < width; ++x, from += bytes, to += 3) {
            to[blue] = from[0];
            to[1] = from[1];
            to[2 - blue] = from[2];
        }
    });
}

// Makes the bound DevIL image a copy of the picture, written straight into
// the library's own buffer. `order` is the one the library would otherwise
// convert to for the task (bitmaps store blue first; most writers want red
// first), so that it needs no converted copy of its own.
bool HandToLibrary(const Image &picture, bool topRowFirst, ChannelOrder order) {
    const ILenum format = order == ChannelOrder::BlueFirst ? IL_BGR : IL_RGB;
    if (!ilTexImage(picture.Width(), picture.Height(), 1, 3, format, IL_UNSIGNED_BYTE, nullptr)) return false;
    uint8_t *data = ilGetData();
    if (!data) return false;
    mapped_memory::AdviseHugePages(data, static_cast<size_t>(picture.Width()) * picture.Height() * 3);
    CopyRowsToLibrary(picture, data, topRowFirst, order);
    return true;
}

// Where DevIL's writers put their bytes while EncodeWithDevil runs: a
// growing buffer with its own write position (some writers seek back to
// fill in a header).
struct MemoryOutput {
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

void WriteAt(MemoryOutput &output, const void *data, size_t count) {
    if (count == 0) return;  // DevIL's writers also hand over empty runs, with no data
    if (output.position + count > output.bytes.size()) output.bytes.resize(output.position + count);
    std::memcpy(output.bytes.data() + output.position, data, count);
    output.position += count;
}

ILint ILAPIENTRY PutByte(ILubyte value, ILHANDLE handle) {
    WriteAt(*static_cast<MemoryOutput *>(handle), &value, 1);
    return value;
}

ILint ILAPIENTRY WriteBytes(const void *data, ILuint size, ILuint count, ILHANDLE handle) {
    WriteAt(*static_cast<MemoryOutput *>(handle), data, static_cast<size_t>(size) * count);
    return static_cast<ILint>(count);
}

ILint ILAPIENTRY SeekTo(ILHANDLE handle, ILint offset, ILint origin) {
    MemoryOutput &output = *static_cast<MemoryOutput *>(handle);
    int64_t base = origin == IL_SEEK_CUR   ? static_cast<int64_t>(output.position)
                   : origin == IL_SEEK_END ? static_cast<int64_t>(output.bytes.size())
                                           : 0;
    if (base + offset < 0) return -1;
    output.position = static_cast<size_t>(base + offset);
    return 0;
}

ILint ILAPIENTRY TellPosition(ILHANDLE handle) {
    return static_cast<ILint>(static_cast<MemoryOutput *>(handle)->position);
}

ILHANDLE ILAPIENTRY NoOpen(ILconst_string) { return nullptr; }
void ILAPIENTRY NoClose(ILHANDLE) {}

// The channel order the writer for this type stores.
ChannelOrder WriterOrderFor(ILenum type) {
    return type == IL_BMP || type == IL_TGA ? ChannelOrder::BlueFirst : ChannelOrder::RedFirst;
}

// The writers below ignore failed writes. An in-memory file fails a write
// only past the process's file size limit, where it stops at the limit.
bool ReachedFileSizeLimit(off_t size) {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
           static_cast<rlim_t>(size) >= limit.rlim_cur;
}

// Some of DevIL's writers (PCX among them) can only write to a named file.
// They write to an in-memory file under its /proc name, so that no write
// can fail half-way on a disk and the bytes still go through the caller's
// checked file.
bool SaveThroughMemoryFile(ILenum type, std::vector<uint8_t> &bytes, std::string &error) {
    const int memory = memfd_create("velmora-devil-save", MFD_CLOEXEC);
    if (memory < 0) return false;
    const std::string name = "/proc/self/fd/" + std::to_string(memory);
    ilEnable(IL_FILE_OVERWRITE);
    bool ok = ilSave(type, name.c_str()) != IL_FALSE;
    struct stat info;
    ok = ok && fstat(memory, &info) == 0 && info.st_size > 0;
    if (ok && ReachedFileSizeLimit(info.st_size)) {
        error = DescribeWriteError(EFBIG);
        ok = false;
    }
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        ok = pread(memory, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    close(memory);
    return ok;
}

std::string ErrorsOr(const std::string &fallback) {
    std::string errors = TakeLibraryErrors();
    return errors.empty() ? fallback : errors;
}

}  // namespace

bool EncodeWithDevil(const Image &picture, const std::string &path, std::vector<uint8_t> &bytes, std::string &error) {
    InitPhotoLibrary();
    TakeLibraryErrors();
    const ILenum type = ilTypeFromExt(path.c_str());
    if (type == IL_TYPE_UNKNOWN) {
        error = "Velmora cannot write a photo with this file name's extension";
        return false;
    }
    BoundLibraryImage libraryImage;
    // An image made by ilTexImage counts its rows from the bottom.
    if (!HandToLibrary(picture, false, WriterOrderFor(type))) {
        error = "Out of memory!";
        return false;
    }
    MemoryOutput output;
    ilSetWrite(NoOpen, NoClose, PutByte, SeekTo, TellPosition, WriteBytes);
    const ILuint written = ilSaveF(type, &output);
    ilResetWrite();
    // "Invalid enumerant" here means this writer has no stream form.
    const std::string errors = TakeLibraryErrors();
    const bool noStreamWriter = written == 0 && errors == iluErrorString(IL_INVALID_ENUM);
    if (noStreamWriter && SaveThroughMemoryFile(type, output.bytes, error)) {
        TakeLibraryErrors();
        bytes = std::move(output.bytes);
        return true;
    }
    if (noStreamWriter) {
        TakeLibraryErrors();
        if (error.empty()) error = "Velmora cannot write a photo with this file name's extension";
        return false;
    }
    if (written == 0 || output.bytes.empty()) {
        error = !errors.empty() ? errors : ErrorsOr("the photo library could not write it");
        return false;
    }
    TakeLibraryErrors();
    bytes = std::move(output.bytes);
    return true;
}

bool ScaleWithDevil(const Image &source, uint32_t newWidth, uint32_t newHeight, Image &target) {
    InitPhotoLibrary();
    BoundLibraryImage libraryImage;
    // Nearest-neighbour scaling picks rows counted from the first one handed
    // over, so the top row goes first, as the scaled rows come back.
    if (!HandToLibrary(source, true, ChannelOrder::BlueFirst)) return false;
    iluImageParameter(ILU_FILTER, ILU_NEAREST);
    if (!iluScale(newWidth, newHeight, 1)) {
        TakeLibraryErrors();
        return false;
    }
    Image scaled;
    scaled.Create(newWidth, newHeight);
    const uint8_t *data = ilGetData();
    if (!scaled.IsValid() || !data || ilGetInteger(IL_IMAGE_FORMAT) != IL_BGR) return false;
    CopyRowsFromLibrary(data, scaled, true, ChannelOrder::BlueFirst);
    target = std::move(scaled);
    return true;
}
