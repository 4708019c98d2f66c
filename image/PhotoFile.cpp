// Photo input and output: the thin layer between DevIL's images and Image.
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

// Reads the bound DevIL image into a picture of its size, where the rows
// lie. 8-bit blue-green-red rows (as bitmaps load) are copied as they are;
// palettes, alpha channels and 16-bit samples become 8-bit red, green, blue
// inside the library first.
bool ReadLibraryRows(Image &picture) {
    const bool topRowFirst = ilGetInteger(IL_IMAGE_ORIGIN) != IL_ORIGIN_LOWER_LEFT;
    const bool blueFirst =
        ilGetInteger(IL_IMAGE_FORMAT) == IL_BGR && ilGetInteger(IL_IMAGE_TYPE) == IL_UNSIGNED_BYTE;
    const uint8_t *data = blueFirst || ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE) ? ilGetData() : nullptr;
    if (!data) return false;
    CopyRowsFromLibrary(data, picture, topRowFirst, blueFirst ? ChannelOrder::BlueFirst : ChannelOrder::RedFirst);
    return true;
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

std::string FolderOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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

// A symbolic link is saved through: the file it points to is replaced.
std::string ResolveTarget(const std::string &path) {
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

mode_t ModeForNewFile() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes the bound DevIL image to a fresh file beside `target` and renames
// it over the target, so that a failed or interrupted save never leaves the
// user's photo cut short. DevIL chooses the format from the extension,
// which the temporary name keeps.
bool SaveBoundImageReplacing(const std::string &path) {
    std::string target = ResolveTarget(path);
    std::string pattern = FolderOf(target) + "/.velmora-save-XXXXXX" + ExtensionOf(target);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int descriptor = mkstemps(name.data(), static_cast<int>(ExtensionOf(target).size()));
    if (descriptor < 0) {
        ReportError(path + ": " + std::strerror(errno));
        return false;
    }
    close(descriptor);
    std::string temporary(name.data());

    ilEnable(IL_FILE_OVERWRITE);
    bool saved = ilSaveImage(temporary.c_str());
    if (saved) {
        struct stat existing;
        mode_t mode = stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : ModeForNewFile();
        int file = open(temporary.c_str(), O_RDONLY);
        saved = file >= 0 && fsync(file) == 0;
        if (file >= 0) close(file);
        saved = saved && chmod(temporary.c_str(), mode) == 0 && rename(temporary.c_str(), target.c_str()) == 0;
        if (!saved) ReportError(path + ": " + std::strerror(errno));
    }
    if (!saved) unlink(temporary.c_str());
    return saved;
}

}  // namespace

bool Image::Load(const std::string &path) {
    InitPhotoLibrary();
    if (path.size() > kMaxNameLength) {
        ReportError("The file name is too long to open: " + path.substr(0, 80) + "...");
        return false;
    }
    BoundLibraryImage libraryImage;
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    if (!ilLoadImage(path.c_str())) {
        ReportError(path + " Failed to load!");
        ReportLibraryErrors(true);
        return false;
    }
    const ILint width = ilGetInteger(IL_IMAGE_WIDTH), height = ilGetInteger(IL_IMAGE_HEIGHT);
    Image loaded;
    if (width > 0 && height > 0) loaded.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!loaded.IsValid()) {
        // The picture stays exactly as it was: a black picture under the
        // photo's name could later be saved over the photo.
        ReportError("Out of memory!");
        ReportLibraryErrors(true);
        return false;
    }
    if (!ReadLibraryRows(loaded)) {
        ReportError(path + " Failed to load!");
        ReportLibraryErrors(true);
        return false;
    }
    loaded.name_ = path;
    *this = std::move(loaded);
    ReportLibraryErrors(true);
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
