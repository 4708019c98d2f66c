// Photo input and output: the thin layer between DevIL's images and Image.
// Every transfer uses IL_UNSIGNED_BYTE: the bytes are colour values 0..255.
#include <IL/il.h>
#include <IL/ilu.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Image.h"
#include "MessageReport.h"
#include "PhotoLibrary.h"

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

// Copies rows of packed red-green-blue bytes into a 3-byte picture. With
// topRowFirst the first row of `rgb` is the top row of the picture.
void CopyRowsFromRgb(const uint8_t *rgb, Image &picture, bool topRowFirst) {
    const uint32_t width = picture.Width(), height = picture.Height();
    for (uint32_t row = 0; row < height; ++row) {
        const uint8_t *from = rgb + static_cast<size_t>(row) * width * 3;
        uint32_t y = topRowFirst ? row : height - 1 - row;
        uint8_t *to = picture.Pixels() + picture.OffsetOf(0, y);
        for (uint32_t x = 0; x < width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

void CopyRowsToRgb(const Image &picture, uint8_t *rgb, bool topRowFirst) {
    const uint32_t width = picture.Width(), height = picture.Height();
    const int bytes = picture.BytesPerPixel();
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t *to = rgb + static_cast<size_t>(row) * width * 3;
        uint32_t y = topRowFirst ? row : height - 1 - row;
        const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
        for (uint32_t x = 0; x < width; ++x, from += bytes, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
}

size_t TransferBytes(uint32_t width, uint32_t height) { return static_cast<size_t>(width) * height * 3; }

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
    // Palettes, alpha channels and 16-bit samples become 8-bit red, green,
    // blue inside the library; the rows are then read where they lie.
    const uint8_t *rgb = ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE) ? ilGetData() : nullptr;
    if (!rgb) {
        ReportError(path + " Failed to load!");
        ReportLibraryErrors(true);
        return false;
    }
    CopyRowsFromRgb(rgb, loaded, ilGetInteger(IL_IMAGE_ORIGIN) != IL_ORIGIN_LOWER_LEFT);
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
        PixelBlock transfer = AllocatePixelMemory(TransferBytes(width_, height_));
        if (transfer) {
            // An image made by ilTexImage counts its rows from the bottom.
            CopyRowsToRgb(*this, transfer.get(), false);
            if (ilTexImage(width_, height_, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, transfer.get()))
                result = SaveBoundImageReplacing(path);
        } else {
            ReportError("Out of memory!");
        }
    }
    ReportLibraryErrors(true);
    return result;
}

bool Image::SaveToName() const { return Save(name_); }

void Image::Resize(uint32_t newWidth, uint32_t newHeight) {
    if (!valid_ || (newWidth == width_ && newHeight == height_)) return;
    if (newWidth == 0 || newHeight == 0) return;
    InitPhotoLibrary();
    BoundLibraryImage libraryImage;
    PixelBlock transfer = AllocatePixelMemory(TransferBytes(width_, height_));
    if (!transfer) return;
    CopyRowsToRgb(*this, transfer.get(), true);
    if (!ilTexImage(width_, height_, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, transfer.get())) return;
    transfer.reset();
    iluImageParameter(ILU_FILTER, ILU_NEAREST);
    if (!iluScale(newWidth, newHeight, 1)) {
        ReportLibraryErrors(false);
        return;
    }
    Image scaled;
    scaled.Create(newWidth, newHeight);
    const uint8_t *data = ilGetData();
    if (!scaled.IsValid() || !data) return;
    // The rows come back in the order they were handed over.
    CopyRowsFromRgb(data, scaled, true);
    scaled.name_ = name_;
    *this = std::move(scaled);
}
