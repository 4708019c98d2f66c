// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoMetadata.h - what a photo file says besides its pixels: the EXIF
// block (camera, date, exposure, location), XMP, IPTC and the colour
// profile. Read from the file a photo is loaded from, kept with the
// document, and written into every file saved from it, through Exiv2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PhotoOrientation.h"

// How much of the metadata a save carries over.
enum class MetadataKeeping {
    All,
    AllButLocation,  // everything but the GPS position
    None,
};

class PhotoMetadata {
public:
    // No metadata at all.
    PhotoMetadata();

    // The metadata of a whole photo file in memory, or of the file at a
    // path. A file Exiv2 cannot read, or one without metadata, gives empty
    // metadata: the photo still opens.
    static PhotoMetadata FromBytes(const uint8_t *bytes, size_t size);
    static PhotoMetadata FromFile(const std::string &path);

    bool Empty() const;

    // How the stored pixels are to be shown (upright when the file does not say).
    PhotoOrientation Orientation() const;

    // Writes the metadata into `encoded`, a whole JPEG, PNG, TIFF or WebP
    // file just made from a `width` x `height` picture that is already
    // upright: the orientation says upright, the pixel dimensions are the
    // picture's, the embedded preview is dropped (it would still show the
    // photo before the edits), and `keeping` leaves out what the user asked.
    // Formats Exiv2 cannot write into are left as they are (true). False,
    // with `encoded` unchanged and `error` in plain words, when writing fails.
    bool WriteInto(std::vector<uint8_t> &encoded, uint32_t width, uint32_t height, MetadataKeeping keeping,
                   std::string &error) const;

    // The raw parts, for tests and for showing what a photo holds.
    std::vector<uint8_t> IccProfile() const;
    std::string XmpPacket() const;
    // The text of one EXIF tag by its Exiv2 key ("Exif.Image.Make"), or "".
    std::string ExifText(const std::string &key) const;

    // The parts as read, defined beside the reading code.
    struct Content;

private:
    // Never changed after reading, so copies share it.
    std::shared_ptr<const Content> content_;
};

// Whether a file format keeps metadata written by WriteInto, by the saved
// file's name ("photo.JPG", "out.tiff").
bool FormatKeepsMetadata(const std::string &path);
