// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "DevilCodec.h"
#include "HelperDecoder.h"
#include "JpegQuality.h"
#include "MessageReport.h"
#include "PendingFile.h"
#include "PhotoCodecs.h"
#include "PhotoFormat.h"
#include "PhotoOrientation.h"

namespace {

// No photo file is larger than this; anything larger is refused before it
// is read.
constexpr uint64_t kMaxFileBytes = uint64_t{2} << 30;

// Reads the whole of a regular file. A FIFO, a device or a folder is
// refused at once (opening without blocking, so that a FIFO with no
// writer cannot hold the program).
bool ReadRegularFile(const std::string &path, std::vector<uint8_t> &bytes, std::string &error) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info;
    bool ok = fstat(descriptor, &info) == 0;
    if (!ok)
        error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? "It is a folder, not a photo file." : "It is not a regular file.";
    else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes)
        error = "The file is too large to be a photo Velmora can open.";
    ok = ok && error.empty();
    if (ok) {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) error = std::strerror(errno);
            ok = got > 0;
            if (ok) done += static_cast<size_t>(got);
        }
        // A file that shrank while it was read is taken as it was read.
        bytes.resize(done);
    }
    close(descriptor);
    if (ok && bytes.empty()) error = "The file is empty.";
    return ok && !bytes.empty();
}

DecodeResult DecodeInProcess(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    switch (FormatOfBytes(bytes, size)) {
        case PhotoFormat::Jpeg: return DecodeJpeg(bytes, size, picture, error);
        case PhotoFormat::Png: return DecodePng(bytes, size, picture, error);
        case PhotoFormat::Tiff: return DecodeTiff(bytes, size, picture, error);
        case PhotoFormat::Gif: return DecodeGif(bytes, size, picture, error);
        case PhotoFormat::WebP: return DecodeWebp(bytes, size, picture, error);
        case PhotoFormat::Heif: return DecodeHeif(bytes, size, picture, error);
        case PhotoFormat::Bmp: return DecodeBmp(bytes, size, picture, error);
        case PhotoFormat::Pnm: return DecodePnm(bytes, size, picture, error);
        default: return DecodeResult::NotHandled;
    }
}

// The decoders and the photo library tell a failed allocation by this text,
// which is reported as it stands.
bool IsOutOfMemory(const std::string &error) { return error == "Out of memory!"; }

// Why a file of no kind read in this process failed in the photo library too.
constexpr const char *kNotAPhoto = "It is not a photo format Velmora reads, or the file is damaged.";

// The one message about a failed load.
std::string LoadFailureMessage(const std::string &path, const std::string &error) {
    if (IsOutOfMemory(error)) return error;
    return path + " Failed to load!" + (error.empty() ? "" : "\n" + error);
}

bool EncodeInto(PendingFile &file, const Image &picture, PhotoFormat format, const std::string &path, int jpegQuality,
                std::string &error) {
    switch (format) {
        case PhotoFormat::Jpeg: return EncodeJpeg(picture, file.Stream(), jpegQuality, error);
        case PhotoFormat::Png: return EncodePng(picture, file.Stream(), error);
        case PhotoFormat::Tiff: return EncodeTiff(picture, file.Stream(), error);
        case PhotoFormat::Bmp: return EncodeBmp(picture, file.Stream(), error);
        case PhotoFormat::WebP: return EncodeWebp(picture, file.Stream(), error);
        case PhotoFormat::Avif: return EncodeAvif(picture, file.Stream(), error);
        default: break;
    }
    // The photo library's writers write into memory, and the bytes go
    // through the same checked file, so that a failed write is never
    // taken for a saved photo.
    std::vector<uint8_t> bytes;
    if (!EncodeWithDevil(picture, path, bytes, error)) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()) == bytes.size();
}

// Puts the metadata into the encoded file still waiting under its
// temporary name: read back, written into by Exiv2, written again.
bool AddMetadata(PendingFile &file, const Image &picture, const PhotoSaveOptions &options, std::string &error) {
    FILE *stream = file.Stream();
    std::vector<uint8_t> bytes;
    long size = -1;
    bool ok = std::fflush(stream) == 0 && std::fseek(stream, 0, SEEK_END) == 0 && (size = std::ftell(stream)) >= 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        std::rewind(stream);
        ok = std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    }
    if (!ok) {
        error = std::string("the saved photo could not be read back: ") + std::strerror(errno);
        return false;
    }
    if (!options.metadata.WriteInto(bytes, picture.Width(), picture.Height(), options.keeping, error)) return false;
    std::rewind(stream);
    if (ftruncate(file.Descriptor(), 0) != 0 || std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool NeedsMetadata(const PhotoSaveOptions &options, const std::string &path) {
    return options.keeping != MetadataKeeping::None && !options.metadata.Empty() && FormatKeepsMetadata(path);
}

}  // namespace

int JpegQualityFor(const std::string &path) { return EstimateJpegQualityOfFile(path).value_or(kJpegQuality); }

bool LoadPhotoFromMemory(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    Image loaded;
    const DecodeResult result = DecodeInProcess(bytes, size, loaded, error);
    if (result == DecodeResult::NotHandled && error.empty()) error = "Velmora cannot read this kind of file here.";
    if (result != DecodeResult::Done) return false;
    // Upright as LoadPhoto gives it (HEIC and AVIF are turned by their decoder).
    if (FormatOfBytes(bytes, size) != PhotoFormat::Heif &&
        !MakeUpright(loaded, PhotoMetadata::FromBytes(bytes, size).Orientation())) {
        error = "Out of memory!";
        return false;
    }
    picture = std::move(loaded);
    return true;
}

bool ReadPhoto(const std::string &path, Image &picture, PhotoMetadata *metadata, std::string &message,
               const PhotoLoadOptions &options) {
    if (path.size() > kMaxPhotoPathLength) {
        message = "The file name is too long to open: " + path.substr(0, 80) + "...";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadRegularFile(path, bytes, error)) {
        message = LoadFailureMessage(path, error);
        return false;
    }
    Image loaded;
    DecodeResult result = DecodeInProcess(bytes.data(), bytes.size(), loaded, error);
    // HEIC and AVIF decoders turn the picture themselves; what the EXIF
    // block says there only repeats it.
    const PhotoFormat format = FormatOfBytes(bytes.data(), bytes.size());
    const bool turnedByDecoder = format == PhotoFormat::Heif;
    PhotoMetadata found = PhotoMetadata::FromBytes(bytes.data(), bytes.size());
    bytes = std::vector<uint8_t>();
    if (result == DecodeResult::NotHandled) {
        error.clear();
        result = DecodeWithHelper(path, loaded, error) ? DecodeResult::Done : DecodeResult::Failed;
        // Bytes of no kind known here that the photo library refused too:
        // the cause in plain words, in place of the helper's general one.
        if (result == DecodeResult::Failed && format == PhotoFormat::Other && error == kDamagedOrUnsupported)
            error = kNotAPhoto;
    }
    if (result != DecodeResult::Done) {
        message = LoadFailureMessage(path, error);
        return false;
    }
    if (!options.keepStoredOrientation && !turnedByDecoder && !MakeUpright(loaded, found.Orientation())) {
        message = "Out of memory!";
        return false;
    }
    picture = std::move(loaded);
    if (metadata) *metadata = std::move(found);
    return true;
}

PhotoReading ReadPhotoFile(const std::string &path) {
    PhotoReading reading;
    reading.path = path;
    try {
        reading.read = ReadPhoto(path, reading.picture, &reading.metadata, reading.message);
    } catch (const std::bad_alloc &) {
        reading.message = "Out of memory!";
    }
    return reading;
}

bool LoadPhoto(const std::string &path, Image &picture, PhotoMetadata *metadata, const PhotoLoadOptions &options) {
    std::string message;
    if (ReadPhoto(path, picture, metadata, message, options)) return true;
    ReportError(message);
    return false;
}

bool WritePhoto(const Image &picture, const std::string &path, PendingFile &file, std::string &error,
                const PhotoSaveOptions &options) {
    if (!picture.IsValid()) {
        error = "There is no picture to save.";
        return false;
    }
    if (path.empty()) {
        error = "There is no file name to save to.";
        return false;
    }
    const int jpegQuality = options.jpegQuality.value_or(JpegQualityFor(path));
    bool saved = file.Open(path, error);
    if (saved && !EncodeInto(file, picture, FormatForSaving(path), path, jpegQuality, error)) {
        // A writer that met a failed write says so in its own words, if at
        // all; the failed write itself is the reason the user needs.
        if (file.WriteFailed() || error.empty()) error = file.WriteFailure();
        saved = false;
    }
    return saved && (!NeedsMetadata(options, path) || AddMetadata(file, picture, options, error));
}

bool SavePhoto(const Image &picture, const std::string &path, std::string &error, const PhotoSaveOptions &options) {
    PendingFile file;
    return WritePhoto(picture, path, file, error, options) && file.Commit(error);
}
