// Photo input and output: loading through the DevIL helper process, saving
// and scaling through DevIL in this process.
// Every transfer uses IL_UNSIGNED_BYTE: the bytes are colour values 0..255.
#include <IL/il.h>
#include <IL/ilu.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AtomicFile.h"
#include "HelperDecoder.h"
#include "Image.h"
#include "MappedMemory.h"
#include "MessageReport.h"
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

// The extension of the file name, with its dot, or "" when it has none.
std::string ExtensionOf(const std::string &path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

// The channel order the writer for this file name stores.
ChannelOrder WriterOrderFor(const std::string &path) {
    std::string extension = ExtensionOf(path);
    for (char &c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".bmp" || extension == ".tga" ? ChannelOrder::BlueFirst : ChannelOrder::RedFirst;
}

// DevIL's writers ignore failed writes, and some of its formats can only be
// saved by name. So DevIL "opens" the name it is given as the stream of an
// AtomicFile, whose error flag keeps every failed write for Commit.
FILE *libraryOutput = nullptr;
ILHANDLE ILAPIENTRY OpenLibraryOutput(ILconst_string) { return libraryOutput; }
void ILAPIENTRY CloseLibraryOutput(ILHANDLE) {}
ILint ILAPIENTRY PutLibraryByte(ILubyte byte, ILHANDLE file) { return std::fputc(byte, static_cast<FILE *>(file)); }
ILint ILAPIENTRY SeekLibraryOutput(ILHANDLE file, ILint offset, ILint origin) {
    return std::fseek(static_cast<FILE *>(file), offset, origin);
}
ILint ILAPIENTRY TellLibraryOutput(ILHANDLE file) { return static_cast<ILint>(std::ftell(static_cast<FILE *>(file))); }
ILint ILAPIENTRY WriteLibraryOutput(const void *data, ILuint size, ILuint count, ILHANDLE file) {
    return static_cast<ILint>(std::fwrite(data, size, count, static_cast<FILE *>(file)));
}

// Writes the bound DevIL image in the format its name asks for, through an
// AtomicFile: the photo is replaced only by a complete file, and a failed
// save says why.
bool SaveBoundImageReplacing(const std::string &path) {
    AtomicFile file;
    std::string error;
    if (!file.Open(path, error)) {
        ReportError("could not save " + path + ": " + error);
        return false;
    }
    libraryOutput = file.Stream();
    ilSetWrite(OpenLibraryOutput, CloseLibraryOutput, PutLibraryByte, SeekLibraryOutput, TellLibraryOutput,
               WriteLibraryOutput);
    ilEnable(IL_FILE_OVERWRITE);
    const bool written = ilSaveImage(path.c_str());
    ilResetWrite();
    libraryOutput = nullptr;
    // A failed write is the reason, whatever DevIL made of it.
    if (!written && !std::ferror(file.Stream())) return false;  // DevIL's own errors say why
    if (!file.Commit(error)) {
        ReportLibraryErrors(false);
        ReportError("could not save " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace

bool Image::Load(const std::string &path) {
    if (path.size() > kMaxNameLength) {
        ReportError("The file name is too long to open: " + path.substr(0, 80) + "...");
        return false;
    }
    // DevIL never reads a file in this process: a damaged one could take
    // the program and its unsaved work with it.
    Image loaded;
    std::string error;
    if (!DecodeWithHelper(path, loaded, error)) {
        // The picture stays exactly as it was.
        ReportError(error == kOutOfMemory ? error : path + " Failed to load!\n" + error);
        return false;
    }
    loaded.name_ = path;
    *this = std::move(loaded);
    return true;
}

void Image::Reload() {
    if (valid_) Load(std::string(name_));
}

bool Image::Save(const std::string &path) const {
    InitPhotoLibrary();
    bool result = false;
    if (valid_ && !path.empty()) {
        BoundLibraryImage libraryImage;
        // An image made by ilTexImage counts its rows from the bottom.
        if (HandToLibrary(*this, false, WriterOrderFor(path)))
            result = SaveBoundImageReplacing(path);
        else
            ReportError("Out of memory!");
    }
    ReportLibraryErrors(true);
    return result;
}

bool Image::SaveToName() const { return Save(name_); }

void Image::Resize(uint32_t newWidth, uint32_t newHeight) {
    if (!valid_ || (newWidth == width_ && newHeight == height_)) return;
    CopyScaledFrom(*this, newWidth, newHeight);
}

bool Image::CopyScaledFrom(const Image &source, uint32_t newWidth, uint32_t newHeight) {
    if (!source.valid_ || newWidth == 0 || newHeight == 0) return false;
    if (newWidth == source.width_ && newHeight == source.height_) return CopyFrom(source);
    InitPhotoLibrary();
    BoundLibraryImage libraryImage;
    // Nearest-neighbour scaling picks rows counted from the first one handed
    // over, so the top row goes first, as the scaled rows come back.
    if (!HandToLibrary(source, true, ChannelOrder::BlueFirst)) return false;
    iluImageParameter(ILU_FILTER, ILU_NEAREST);
    if (!iluScale(newWidth, newHeight, 1)) {
        ReportLibraryErrors(false);
        return false;
    }
    Image scaled;
    scaled.Create(newWidth, newHeight);
    const uint8_t *data = ilGetData();
    if (!scaled.IsValid() || !data || ilGetInteger(IL_IMAGE_FORMAT) != IL_BGR) return false;
    CopyRowsFromLibrary(data, scaled, true, ChannelOrder::BlueFirst);
    scaled.name_ = source.name_;
    *this = std::move(scaled);
    return true;
}
