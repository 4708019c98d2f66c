// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFixtures.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include "PhotoFile.h"
#include "TestSupport.h"

// Makes photo bytes and files for the tests and reads their metadata back. In memory, a picture is
// encoded to JPEG, PNG or TIFF bytes, WriteCameraMetadata replaces those bytes with a version that
// carries metadata, and ReadMetadataBack collects what Exiv2 finds in such bytes. The two TIFF
// writers share one page routine and, like the PNG writer, go straight to a path without an Image.
// Failures to encode or to open an output through these libraries mostly surface as
// std::runtime_error, while reading back reports them in a flag.
Image MakeCornerPicture(uint32_t width, uint32_t height) {
    Image picture;
    picture.Create(width, height);
    // The first two values step by 40 per column and per row and wrap at 256: column 6 gives 250,
    // column 7 gives 34.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            picture.PutPixel(x, y, static_cast<uint8_t>(x * 40 + 10), static_cast<uint8_t>(y * 40 + 10),
                             static_cast<uint8_t>((x * 7 + y * 13) * 3));
    return picture;
}

std::vector<uint8_t> EncodeTestJpeg(const Image &picture, int quality) {
    jpeg_compress_struct writer;
    jpeg_error_mgr errors;
    writer.err = jpeg_std_error(&errors);
    jpeg_create_compress(&writer);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer of size 0, libjpeg allocates the memory and grows it as needed.
    jpeg_mem_dest(&writer, &buffer, &size);
    writer.image_width = picture.Width();
    writer.image_height = picture.Height();
    writer.input_components = 3;
    writer.in_color_space = JCS_EXT_BGR;
    // The input colour space must be set before this call, which derives the JPEG's own colour
    // space from it.
    jpeg_set_defaults(&writer);
    jpeg_set_quality(&writer, quality, TRUE);
    jpeg_start_compress(&writer, TRUE);
    while (writer.next_scanline < writer.image_height) {
        // Each row is looked up through OffsetOf, so the loop assumes nothing about row order or
        // padding. The const_cast only suits libjpeg's signature; the compressor reads the row.
        JSAMPROW row = const_cast<uint8_t *>(picture.Pixels() + picture.OffsetOf(0, writer.next_scanline));
        jpeg_write_scanlines(&writer, &row, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_destroy_compress(&writer);
    // Destroying the compressor does not free the output buffer, so it is copied here and then
    // released by hand.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::vector<uint8_t> EncodeTestPhoto(const Image &picture, const std::string &extension) {
    // JPEG comes from libjpeg at a fixed quality; other extensions go through the program's own
    // SavePhoto and a temporary folder.
    if (extension == ".jpg") return EncodeTestJpeg(picture, 90);
    TempFolder folder;
    const std::string path = folder.File("photo" + extension);
    std::string error;
    if (!SavePhoto(picture, path, error)) throw std::runtime_error("cannot encode " + extension + ": " + error);
    return ReadFileBytes(path);
}

std::vector<uint8_t> MakeTestIccProfile(size_t size) {
    std::vector<uint8_t> icc(size);
    for (size_t i = 0; i < size; ++i) icc[i] = static_cast<uint8_t>(i * 31 + 7);
    // An ICC header opens with the profile size, big-endian: 300 bytes gives 00 00 01 2C. The
    // signature goes to offset 36, so `size` must be at least 40.
    for (int i = 0; i < 4; ++i) icc[i] = static_cast<uint8_t>(size >> (24 - 8 * i));
    const char signature[] = "acsp";
    std::copy(signature, signature + 4, icc.begin() + 36);
    return icc;
}

void WriteCameraMetadata(std::vector<uint8_t> &fileBytes, const CameraMetadata &metadata) {
    Exiv2::XmpParser::initialize();
    auto image = Exiv2::ImageFactory::open(fileBytes.data(), static_cast<long>(fileBytes.size()));
    image->readMetadata();
    // Built from empty, so setExifData replaces the file's earlier Exif data instead of adding to
    // it.
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Velmora Test Phones";
    exif["Exif.Image.Model"] = "Pocket 6";
    // The cast chooses the tag's type: uint16_t is stored as a Short, the uint32_t dimensions
    // below as Longs.
    if (metadata.orientation) exif["Exif.Image.Orientation"] = static_cast<uint16_t>(metadata.orientation);
    exif["Exif.Photo.DateTimeOriginal"] = "2024:06:01 12:34:56";
    exif["Exif.Photo.PixelXDimension"] = static_cast<uint32_t>(4000);
    exif["Exif.Photo.PixelYDimension"] = static_cast<uint32_t>(3000);
    if (metadata.withLocation) {
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        // Degrees, minutes and seconds as fractions: 52 degrees, 31 minutes, 12.34 seconds.
        exif["Exif.GPSInfo.GPSLatitude"] = "52/1 31/1 1234/100";
        exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
        exif["Exif.GPSInfo.GPSLongitude"] = "13/1 24/1 0/1";
    }
    if (metadata.withThumbnail) {
        const std::vector<uint8_t> thumbnail = EncodeTestJpeg(MakeCornerPicture(4, 3), 50);
        Exiv2::ExifThumb(exif).setJpegThumbnail(thumbnail.data(), static_cast<long>(thumbnail.size()));
    }
    image->setExifData(exif);
    Exiv2::XmpData xmp;
    xmp["Xmp.dc.title"] = "lang=x-default Harbour at dawn";
    xmp["Xmp.xmp.Rating"] = "4";
    // The same latitude again in XMP, as degrees and decimal minutes (12.34 seconds is about 0.2
    // minutes), so a location can be found in two groups.
    if (metadata.withLocation) xmp["Xmp.exif.GPSLatitude"] = "52,31.2N";
    image->setXmpData(xmp);
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.Caption"] = "Boats in the harbour";
    image->setIptcData(iptc);
    if (!metadata.icc.empty()) {
        Exiv2::DataBuf icc(metadata.icc.data(), static_cast<long>(metadata.icc.size()));
        image->setIccProfile(icc);
    }
    image->writeMetadata();
    // writeMetadata changed the image's own io object, not the caller's vector. The whole file is
    // read from there into a separate buffer before it replaces the vector's content.
    Exiv2::BasicIo &io = image->io();
    io.open();
    Exiv2::DataBuf all = io.read(static_cast<long>(io.size()));
    fileBytes.assign(all.pData_, all.pData_ + all.size_);
}

MetadataReadBack ReadMetadataBack(const std::vector<uint8_t> &fileBytes) {
    MetadataReadBack back;
    try {
        auto image = Exiv2::ImageFactory::open(fileBytes.data(), static_cast<long>(fileBytes.size()));
        image->readMetadata();
        for (const auto &item : image->exifData()) back.exif.emplace_back(item.key(), item.toString());
        for (const auto &item : image->xmpData()) back.xmp.emplace_back(item.key(), item.toString());
        for (const auto &item : image->iptcData()) back.iptc.emplace_back(item.key(), item.toString());
        if (image->iccProfileDefined())
            back.icc.assign(image->iccProfile()->pData_, image->iccProfile()->pData_ + image->iccProfile()->size_);
        Exiv2::ExifThumbC thumbnail(image->exifData());
        back.hasThumbnail = thumbnail.copy().size_ > 0;
        // Set last, so an exception in any step above leaves it false, though some lists may
        // already be filled.
        back.readable = true;
    } catch (const std::exception &) {
    }
    return back;
}

namespace {
// The first match wins when a key is repeated, and an absent key looks the same as one with empty
// text.
std::string Find(const std::vector<std::pair<std::string, std::string>> &items, const std::string &key) {
    for (const auto &[name, text] : items)
        if (name == key) return text;
    return "";
}
}  // namespace

std::string MetadataReadBack::Exif(const std::string &key) const { return Find(exif, key); }
std::string MetadataReadBack::Xmp(const std::string &key) const { return Find(xmp, key); }
std::string MetadataReadBack::Iptc(const std::string &key) const { return Find(iptc, key); }
// rfind from position 0 can match only at the start, so this is a prefix test: "Exif.GPSInfo"
// finds "Exif.GPSInfo.GPSLatitude". IPTC keys are not searched.
bool MetadataReadBack::HasGroup(const std::string &keyStart) const {
    for (const auto *items : {&exif, &xmp})
        for (const auto &item : *items)
            if (item.first.rfind(keyStart, 0) == 0) return true;
    return false;
}

namespace {

// One RGB page of `bits` per sample, every sample from the position.
void WriteTiffPage(TIFF *tiff, uint32_t width, uint32_t height, uint16_t bits, uint16_t page, uint16_t pages) {
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    if (pages > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
    }
    const size_t samples = static_cast<size_t>(width) * 3;
    std::vector<uint16_t> wide(samples);
    std::vector<uint8_t> narrow(samples);
    for (uint32_t y = 0; y < height; ++y) {
        for (size_t i = 0; i < samples; ++i) {
            // `i` counts samples, not pixels, so channels differ too. Page 1, row 2, sample 3
            // gives 12333 + 514 + 9000 = 21847; the 8-bit sample is its top byte, 85.
            wide[i] = static_cast<uint16_t>((i * 4111 + y * 257 + page * 9000) & 0xffff);
            narrow[i] = static_cast<uint8_t>(wide[i] >> 8);
        }
        TIFFWriteScanline(tiff, bits == 16 ? static_cast<void *>(wide.data()) : narrow.data(), y, 0);
    }
    // Closes this page's directory, so the tags set next belong to a new page.
    TIFFWriteDirectory(tiff);
}

}  // namespace

void WriteTwoPageTiff(const std::string &path, uint32_t width, uint32_t height) {
    TIFF *tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) throw std::runtime_error("cannot write " + path);
    WriteTiffPage(tiff, width, height, 8, 0, 2);
    WriteTiffPage(tiff, width, height, 8, 1, 2);
    TIFFClose(tiff);
}

void WriteSixteenBitTiff(const std::string &path, uint32_t width, uint32_t height) {
    TIFF *tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff) throw std::runtime_error("cannot write " + path);
    WriteTiffPage(tiff, width, height, 16, 0, 1);
    TIFFClose(tiff);
}

void WriteRgbaPng(const std::string &path, uint32_t width, uint32_t height) {
    // The left half is opaque blue, the right half fully transparent red.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t *pixel = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            // An odd middle column counts as transparent: at width 5 only columns 0 and 1 are
            // opaque.
            const bool opaque = x < width / 2;
            pixel[0] = opaque ? 0 : 255;
            pixel[2] = opaque ? 255 : 0;
            pixel[3] = opaque ? 255 : 0;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    // This format keeps colour separate from alpha, so the red is stored unchanged under alpha 0.
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path);
}

void WriteFileBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

#pragma GCC diagnostic pop
