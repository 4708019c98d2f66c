// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoFile.h - loading and saving photos.
//
// The format of a file to load comes from its first bytes, never from its
// name. JPEG, PNG, TIFF (the first page), GIF (the first frame), WebP,
// HEIC, AVIF, BMP and PNM are decoded in this process, straight into the
// picture's own memory; any other file goes to the photo library. Every
// loaded picture has 3 bytes per pixel: palettes, grey, 16-bit samples
// are converted as the photo library always did, and transparent parts are
// laid on white, as viewers and printers show them. Photos are turned
// upright by the orientation their file records. Saving picks the format
// from the file name's extension, carries the photo's metadata where the
// format holds it, and replaces the file only once everything is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Image.h"
#include "PendingFile.h"
#include "PhotoMetadata.h"

// The default JPEG quality of saved photos.
constexpr int kJpegQuality = 92;

// How a photo is loaded.
struct PhotoLoadOptions {
    // Leaves the pixels as stored instead of turning them upright by the
    // orientation the file records (EXIF Orientation).
    bool keepStoredOrientation = false;
};

// The longest path the program opens (the window keeps it with the photo).
constexpr size_t kMaxPhotoPathLength = 1023;

// Loads the photo at `path` into `picture`, turned upright by the
// orientation the file records; its metadata goes to `metadata` when
// given. On failure the one message about
// it has been reported ("PATH Failed to load!" and the reason on the next
// line, or "Out of memory!") and the picture is exactly as it was.
bool LoadPhoto(const std::string &path, Image &picture, PhotoMetadata *metadata = nullptr,
               const PhotoLoadOptions &options = {});

// LoadPhoto without the report, for any thread: on failure `message` holds
// the one message LoadPhoto would report.
bool ReadPhoto(const std::string &path, Image &picture, PhotoMetadata *metadata, std::string &message,
               const PhotoLoadOptions &options = {});

// A photo read whole by ReadPhotoFile, to be handed from the thread that
// read it to the one that shows it.
struct PhotoReading {
    std::string path;
    bool read = false;
    Image picture;
    PhotoMetadata metadata;
    std::string message;  // why it failed, as LoadPhoto would report it
};
PhotoReading ReadPhotoFile(const std::string &path);

// Decodes a photo held in memory, for the formats decoded in this process,
// turned upright as LoadPhoto turns it.
// Reports nothing: on failure `error` says why and `picture` is unchanged.
bool LoadPhotoFromMemory(const uint8_t *bytes, size_t size, Image &picture, std::string &error);

// What a save carries over from the photo as loaded, and how it encodes.
struct PhotoSaveOptions {
    // Written into JPEG, PNG, TIFF and WebP files (PhotoMetadata::WriteInto).
    PhotoMetadata metadata;
    MetadataKeeping keeping = MetadataKeeping::All;
    // Nothing: the quality the JPEG being replaced was made with, or
    // kJpegQuality for a new file.
    std::optional<int> jpegQuality;
};

// Saves the picture at `path` in the format of the name's extension, with
// the metadata written into the file before it replaces any earlier one.
// The file is replaced only when the whole photo has been written and
// synced: a failed save leaves any earlier file whole and no temporary
// file behind. Reports nothing: on failure `error` holds the reason in
// plain words (without the file name), for the caller's one message.
bool SavePhoto(const Image &picture, const std::string &path, std::string &error, const PhotoSaveOptions &options = {});

// SavePhoto without its last step: the photo written into `file` (fresh)
// and checked, but not yet in its place; file.Commit puts it there. For a
// caller with other work to do while the file reaches the disk, or that
// syncs the folder of many files once (SyncFolder in PendingFile.h).
bool WritePhoto(const Image &picture, const std::string &path, PendingFile &file, std::string &error,
                const PhotoSaveOptions &options = {});

// The JPEG quality a save to `path` uses when none is chosen: that of the
// JPEG already there, or kJpegQuality.
int JpegQualityFor(const std::string &path);
