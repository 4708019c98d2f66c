// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoMetadata.h"

#include <algorithm>
#include <cctype>
#include <mutex>

// Exiv2 0.27 hands out its images through std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

#include "PhotoCodecs.h"

// Reads a photo's EXIF, IPTC, XMP and colour profile through Exiv2 and writes them into newly
// encoded files. FromBytes and FromFile fill one Content, which copies of a PhotoMetadata then
// share unchanged. WriteInto works on copies of the EXIF and XMP parts, fitted to the new picture
// by ExifForSave and XmpForSave, and builds the finished file in separate memory before handing it
// back. InitExiv2 comes before Exiv2 opens an image on each of these paths. Exceptions on reading
// end in empty metadata, those on writing in an error text.
struct PhotoMetadata::Content {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    std::string xmpPacket;
    std::vector<uint8_t> icc;
};

namespace {

using ExivImage = Exiv2::Image::AutoPtr;

// Exiv2's set-up is not thread-safe, and its warnings would go to stderr
// in the middle of the program's own messages.
void InitExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

// The layout of the pixels in a TIFF file's first directory: they describe
// the file they were read from, never the one being written.
constexpr const char *kImageStructureTags[] = {
    "Exif.Image.NewSubfileType",
    "Exif.Image.SubfileType",
    "Exif.Image.ImageWidth",
    "Exif.Image.ImageLength",
    "Exif.Image.BitsPerSample",
    "Exif.Image.Compression",
    "Exif.Image.PhotometricInterpretation",
    "Exif.Image.FillOrder",
    "Exif.Image.StripOffsets",
    "Exif.Image.SamplesPerPixel",
    "Exif.Image.RowsPerStrip",
    "Exif.Image.StripByteCounts",
    "Exif.Image.PlanarConfiguration",
    "Exif.Image.Predictor",
    "Exif.Image.TileWidth",
    "Exif.Image.TileLength",
    "Exif.Image.TileOffsets",
    "Exif.Image.TileByteCounts",
    "Exif.Image.ExtraSamples",
    "Exif.Image.SampleFormat",
    "Exif.Image.JPEGTables",
    "Exif.Image.SubIFDs",
    "Exif.Image.ColorMap",
    "Exif.Image.InterColorProfile",
    "Exif.Image.XMLPacket",
    "Exif.Image.IPTCNAA",
    "Exif.Image.ImageResources",
};

void EraseKey(Exiv2::ExifData &exif, const char *key) {
    auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found != exif.end()) exif.erase(found);
}

template <typename Data, typename Predicate>
void EraseIf(Data &data, Predicate predicate) {
    // erase returns the item after the erased one, so the loop steps on by itself only when it
    // keeps an item.
    for (auto item = data.begin(); item != data.end();) item = predicate(*item) ? data.erase(item) : std::next(item);
}

// Searching backwards from position 0 can match only at the very start, so the rest of a long text
// is not scanned.
bool StartsWith(const std::string &text, const std::string &start) { return text.rfind(start, 0) == 0; }

// The EXIF block as it belongs in the saved file.
Exiv2::ExifData ExifForSave(Exiv2::ExifData exif, uint32_t width, uint32_t height, MetadataKeeping keeping) {
    // `exif` is the caller's by-value copy, so these erasures do not reach the Content that other
    // copies of the metadata share.
    for (const char *key : kImageStructureTags) EraseKey(exif, key);
    Exiv2::ExifThumb(exif).erase();
    if (keeping == MetadataKeeping::AllButLocation) {
        // The location is in two places: the tag in the main directory that points to the GPS
        // block, and the entries of that block, which form the group GPSInfo.
        EraseKey(exif, "Exif.Image.GPSTag");
        EraseIf(exif, [](const Exiv2::Exifdatum &item) { return item.groupName() == "GPSInfo"; });
    }
    // Must come before the assignments below, which create missing tags: a photo without EXIF
    // would otherwise gain a block of its own.
    if (exif.empty()) return exif;
    // The cast selects Exiv2's unsigned short, the type EXIF defines for the orientation; a plain
    // 1 would be stored as another type. The pixels are upright by now, so the old value would
    // make viewers turn them again.
    exif["Exif.Image.Orientation"] = static_cast<uint16_t>(1);
    exif["Exif.Photo.PixelXDimension"] = width;
    exif["Exif.Photo.PixelYDimension"] = height;
    return exif;
}

// The XMP packet as it belongs in the saved file; a packet the XMP
// toolkit cannot parse goes over as it is.
std::string XmpForSave(const std::string &packet, uint32_t width, uint32_t height, MetadataKeeping keeping) {
    Exiv2::XmpData xmp;
    if (packet.empty() || Exiv2::XmpParser::decode(xmp, packet) != 0) return packet;
    // Thumbnails and their nested fields have longer keys that begin with the same text, so a
    // prefix catches them together.
    EraseIf(xmp, [&](const Exiv2::Xmpdatum &item) {
        const std::string key = item.key();
        return StartsWith(key, "Xmp.xmp.Thumbnails") ||
               (keeping == MetadataKeeping::AllButLocation && StartsWith(key, "Xmp.exif.GPS"));
    });
    // Assigning through xmp[key] adds a missing property, so the key is looked up first. A packet
    // that says nothing of a size stays that way.
    auto setIfPresent = [&](const char *key, uint32_t value) {
        if (xmp.findKey(Exiv2::XmpKey(key)) != xmp.end()) xmp[key] = std::to_string(value);
    };
    setIfPresent("Xmp.tiff.Orientation", 1);
    setIfPresent("Xmp.exif.PixelXDimension", width);
    setIfPresent("Xmp.exif.PixelYDimension", height);
    setIfPresent("Xmp.tiff.ImageWidth", width);
    setIfPresent("Xmp.tiff.ImageLength", height);
    std::string written;
    if (Exiv2::XmpParser::encode(written, xmp, Exiv2::XmpParser::useCompactFormat) != 0) return packet;
    return written;
}

std::vector<uint8_t> BytesOf(Exiv2::BasicIo &io) {
    // Opening puts the position at the start, so that the read covers the whole of the file.
    io.open();
    Exiv2::DataBuf all = io.read(static_cast<long>(io.size()));
    io.close();
    return std::vector<uint8_t>(all.pData_, all.pData_ + all.size_);
}

PhotoMetadata::Content ReadContent(Exiv2::Image &image) {
    // Has to come first: until then the image's EXIF, IPTC, XMP and profile are empty. It throws
    // on damaged data, which the callers catch.
    image.readMetadata();
    PhotoMetadata::Content content;
    content.exif = image.exifData();
    content.iptc = image.iptcData();
    content.xmpPacket = image.xmpPacket();
    if (image.iccProfileDefined()) {
        const Exiv2::DataBuf *icc = image.iccProfile();
        // Copied out because the profile belongs to the image, which is gone once the caller
        // returns.
        content.icc.assign(icc->pData_, icc->pData_ + icc->size_);
    }
    return content;
}

}  // namespace

// `content_` points to an empty Content rather than to nothing, so the other methods use it
// without a null check.
PhotoMetadata::PhotoMetadata() : content_(std::make_shared<Content>()) {}

PhotoMetadata PhotoMetadata::FromBytes(const uint8_t *bytes, size_t size) {
    InitExiv2();
    PhotoMetadata metadata;
    try {
        ExivImage image = Exiv2::ImageFactory::open(bytes, static_cast<long>(size));
        // Assigned only after ReadContent has finished, so an exception halfway leaves the
        // metadata empty instead of partly filled.
        if (image.get()) metadata.content_ = std::make_shared<Content>(ReadContent(*image));
    } catch (const std::exception &) {
        // Unreadable metadata never stops a photo from opening.
    }
    return metadata;
}

PhotoMetadata PhotoMetadata::FromFile(const std::string &path) {
    InitExiv2();
    PhotoMetadata metadata;
    try {
        // The `false` tells Exiv2 not to use libcurl for the path.
        ExivImage image = Exiv2::ImageFactory::open(path, false);
        if (image.get()) metadata.content_ = std::make_shared<Content>(ReadContent(*image));
    } catch (const std::exception &) {
    }
    return metadata;
}

bool PhotoMetadata::Empty() const {
    return content_->exif.empty() && content_->iptc.empty() && content_->xmpPacket.empty() && content_->icc.empty();
}

PhotoOrientation PhotoMetadata::Orientation() const {
    auto found = content_->exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    // A tag can be present with no values in it; the count is checked before toLong reads the
    // first one.
    if (found == content_->exif.end() || found->count() == 0) return PhotoOrientation::Upright;
    return OrientationFromTag(found->toLong());
}

bool PhotoMetadata::WriteInto(std::vector<uint8_t> &encoded, uint32_t width, uint32_t height, MetadataKeeping keeping,
                              std::string &error) const {
    if (keeping == MetadataKeeping::None || Empty()) return true;
    InitExiv2();
    try {
        // Asked beforehand because open throws for an unknown type, which would turn a format that
        // merely holds no metadata into a failed save.
        if (Exiv2::ImageFactory::getType(encoded.data(), static_cast<long>(encoded.size())) == Exiv2::ImageType::none)
            return true;
        ExivImage image = Exiv2::ImageFactory::open(encoded.data(), static_cast<long>(encoded.size()));
        if (!image.get() || !FormatKeepsMetadata(image->mimeType())) return true;
        // Loads what the encoder has already put in the file. EXIF, IPTC and XMP are then replaced
        // as a whole, the profile only when the photo brought one.
        image->readMetadata();
        image->setExifData(ExifForSave(content_->exif, width, height, keeping));
        image->setIptcData(content_->iptc);
        image->setXmpPacket(XmpForSave(content_->xmpPacket, width, height, keeping));
        // Makes Exiv2 write the packet's text as set above instead of encoding it anew from its
        // parsed properties.
        image->writeXmpFromPacket(true);
        // For WebP the colour profile is added by SetWebpIccProfile, after Exiv2 has written the
        // rest; the other formats get it through Exiv2.
        const bool webp = image->mimeType() == "image/webp";
        if (!content_->icc.empty() && !webp) {
            Exiv2::DataBuf icc(content_->icc.data(), static_cast<long>(content_->icc.size()));
            // The `false` turns off Exiv2's own check of the profile, so it goes over as it was
            // read.
            image->setIccProfile(icc, false);
        }
        image->writeMetadata();
        // writeMetadata has changed the image's own memory, not `encoded`, so the result is
        // fetched from there.
        std::vector<uint8_t> written = BytesOf(image->io());
        if (webp && !content_->icc.empty() && !SetWebpIccProfile(written, content_->icc, error)) return false;
        // The last step, after everything that can fail, which is what keeps `encoded` unchanged
        // on an error.
        encoded = std::move(written);
        return true;
    } catch (const std::exception &failure) {
        error = std::string("the photo's camera data could not be written (") + failure.what() + ")";
        return false;
    }
}

std::vector<uint8_t> PhotoMetadata::IccProfile() const { return content_->icc; }

std::string PhotoMetadata::XmpPacket() const { return content_->xmpPacket; }

std::string PhotoMetadata::ExifText(const std::string &key) const {
    // The key must be well formed, as in "Exif.Image.Make": ExifKey throws for one it cannot
    // parse. A valid key the photo lacks gives an empty text.
    auto found = content_->exif.findKey(Exiv2::ExifKey(key));
    return found == content_->exif.end() ? std::string() : found->toString();
}

// Takes a file name or a MIME type, as WriteInto passes the latter. "photo.JPG" matches by its
// ending ".jpg" and "image/png" as a whole, while "photo.jpg.bak" matches neither way.
bool FormatKeepsMetadata(const std::string &nameOrType) {
    std::string lower = nameOrType;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char *kind : {"jpg", "jpeg", "jpe", "png", "tif", "tiff", "webp"}) {
        const std::string extension = std::string(".") + kind, mime = std::string("image/") + kind;
        // The length is compared first, because the subtraction would wrap round for a text
        // shorter than the extension.
        if (lower == mime || (lower.size() >= extension.size() &&
                              lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0))
            return true;
    }
    return false;
}

#pragma GCC diagnostic pop
