// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF through libtiff, the first page only. Grey, palette and RGB pages
// of 8 or 16 bits in strips are read scanline by scanline into the picture
// and converted as the photo library did (16-bit samples to their high
// byte, palettes from the high byte of each entry); every other kind goes
// through libtiff's RGBA reader in bands of rows, alpha dropped. Saving
// writes 8-bit RGB with Deflate compression and the horizontal predictor.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PhotoCodecs.h"
#include "PhotoSize.h"

namespace {

// Read cursor over the caller's bytes, which it does not own: the buffer has to outlive the TIFF
// handle. SeekProc and ReadProc share the position.
struct MemoryFile {
    const uint8_t *bytes;
    toff_t size, position = 0;
};

tsize_t ReadProc(thandle_t handle, tdata_t data, tsize_t size) {
    MemoryFile &file = *static_cast<MemoryFile *>(handle);
    // SeekProc may leave the position past the end, where the unsigned subtraction would wrap to a
    // huge count, so nothing is left there. Near the end the read is cut short: with 100 bytes and
    // position 96, a request for 8 delivers 4.
    const toff_t left = file.position < file.size ? file.size - file.position : 0;
    const toff_t count = std::min<toff_t>(left, static_cast<toff_t>(size));
    std::memcpy(data, file.bytes + file.position, count);
    file.position += count;
    return static_cast<tsize_t>(count);
}

// Decoding opens the file for reading only, so a write is answered as a failure.
tsize_t NoWrite(thandle_t, tdata_t, tsize_t) { return -1; }

// The offset type is unsigned, so a step back arrives as a wrapped value and the addition wraps it
// back: -8 from the end of 100 bytes gives 92. A target past the end is accepted, and ReadProc
// then returns 0 bytes.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    MemoryFile &file = *static_cast<MemoryFile *>(handle);
    const toff_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.size : 0;
    file.position = base + offset;
    return file.position;
}

// Shared by reading and saving. It closes nothing, because neither the bytes nor the stream belong
// to libtiff.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile *>(handle)->size; }

// Saving goes through the caller's stream, which keeps the first failed
// write for the message, and which the caller closes.
FILE *StreamOf(thandle_t handle) { return static_cast<FILE *>(handle); }

tsize_t StreamRead(thandle_t handle, tdata_t data, tsize_t size) {
    return static_cast<tsize_t>(std::fread(data, 1, static_cast<size_t>(size), StreamOf(handle)));
}

tsize_t StreamWrite(thandle_t handle, tdata_t data, tsize_t size) {
    const size_t written = std::fwrite(data, 1, static_cast<size_t>(size), StreamOf(handle));
    // A short write counts as a complete failure, so libtiff stops instead of carrying on after a
    // gap.
    return written == static_cast<size_t>(size) ? size : -1;
}

toff_t StreamSeek(thandle_t handle, toff_t offset, int whence) {
    // fseeko only reports success or failure, while libtiff expects the new position back, hence
    // the ftello that follows.
    if (fseeko(StreamOf(handle), static_cast<off_t>(offset), whence) != 0) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(ftello(StreamOf(handle)));
}

// Measures by seeking to the end, then goes back to where the stream stood, so that the next write
// lands where libtiff expects it.
toff_t StreamSize(thandle_t handle) {
    FILE *stream = StreamOf(handle);
    const off_t here = ftello(stream);
    fseeko(stream, 0, SEEK_END);
    const off_t size = ftello(stream);
    fseeko(stream, here, SEEK_SET);
    return static_cast<toff_t>(size);
}

// Returning 0 says that mapping is unavailable, and libtiff falls back on the read procedure.
int NoMap(thandle_t, tdata_t *, toff_t *) { return 0; }
void NoUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff reports through global handlers: its last error is kept for
// the message (one thread loads at a time).
thread_local std::string lastTiffError;

// Formats into a fixed buffer, so a message is cut at 255 characters. A later error replaces an
// earlier one; DecodeTiff and EncodeTiff clear the text first so that no message from a previous
// photo is reported.
void KeepError(thandle_t, const char *module, const char *format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    lastTiffError = std::string(module ? module : "") + (module ? ": " : "") + text;
}

void IgnoreWarning(thandle_t, const char *, const char *, va_list) {}

// Closes the TIFF on every return path, early failures included. Code that closes it by hand must
// set the pointer to null afterwards, as EncodeTiff does, or it would be closed twice.
struct TiffHandle {
    TIFF *tiff = nullptr;
    ~TiffHandle() {
        if (tiff) TIFFClose(tiff);
    }
};

struct PageLayout {
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    uint16_t extraSamples = 0;
};

// Collects the tags that decide how the page is read. Width and height have no default in libtiff
// and stay 0 when their tags are absent; the other tags are asked for with libtiff's defaults.
PageLayout ReadLayout(TIFF *tiff) {
    PageLayout page;
    uint16_t *sampleInfo = nullptr;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &page.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &page.bits);
    // libtiff hands out the count together with a pointer into its own memory. Only the count is
    // used, and the pointer must not be freed.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &page.extraSamples, &sampleInfo);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &page.orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &page.photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &page.planar);
    return page;
}

// The pages the photo library read sample by sample: grey (8 or 16 bits,
// or bilevel), palettes of 8 bits, and RGB of 8 or 16 bits, in strips,
// stored top row first or bottom row first.
bool ReadBySamples(TIFF *tiff, const PageLayout &page) {
    // ReadScanlines needs rows it can fetch one at a time, which tiles do not offer, and
    // ConvertLine has no place for extra channels such as alpha.
    if (TIFFIsTiled(tiff) || page.extraSamples != 0) return false;
    if (page.orientation != ORIENTATION_TOPLEFT && page.orientation != ORIENTATION_BOTLEFT) return false;
    if (page.samples == 1)
        return ((page.bits == 8 || page.bits == 16 || page.bits == 1) &&
                (page.photometric == PHOTOMETRIC_MINISBLACK || page.photometric == PHOTOMETRIC_MINISWHITE)) ||
               (page.bits == 8 && page.photometric == PHOTOMETRIC_PALETTE);
    // Planar RGB is refused because ConvertLine expects the three samples of a pixel side by side.
    // With a single sample the two arrangements are the same, so the case above does not ask.
    return page.samples == 3 && (page.bits == 8 || page.bits == 16) && page.photometric == PHOTOMETRIC_RGB &&
           page.planar == PLANARCONFIG_CONTIG;
}

// One sample of a scanline as 8 bits: the high byte of a 16-bit sample.
uint8_t SampleAt(const uint8_t *line, size_t index, uint16_t bits) {
    // libtiff has already put 16-bit samples into the machine's byte order, so the shift finds the
    // high byte on any processor: 0x1234 becomes 0x12.
    if (bits == 16) return static_cast<uint8_t>(reinterpret_cast<const uint16_t *>(line)[index] >> 8);
    // The leftmost pixel is the highest bit of its byte. Pixel 10 is in byte 1, shifted right by 7
    // - 2 = 5; a set bit becomes 255.
    if (bits == 1) return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    return line[index];
}

// Turns one stored row into blue, green, red triples. The file has red first, so the outer two
// samples change places. The palette pointers are used only for palette pages and may be null
// otherwise.
void ConvertLine(const PageLayout &page, const uint8_t *line, const uint16_t *const *palette, uint8_t *to) {
    for (uint32_t x = 0; x < page.width; ++x, to += 3) {
        if (page.samples == 3) {
            to[0] = SampleAt(line, x * 3 + 2, page.bits);
            to[1] = SampleAt(line, x * 3 + 1, page.bits);
            to[2] = SampleAt(line, x * 3, page.bits);
        } else if (page.photometric == PHOTOMETRIC_PALETTE) {
            // An 8-bit index reaches at most entry 255, and the colour map of an 8-bit page has
            // 256 entries per channel, so no range check is needed.
            const uint8_t index = line[x];
            to[0] = static_cast<uint8_t>(palette[2][index] >> 8);
            to[1] = static_cast<uint8_t>(palette[1][index] >> 8);
            to[2] = static_cast<uint8_t>(palette[0][index] >> 8);
        } else {
            uint8_t grey = SampleAt(line, x, page.bits);
            // In these pages 0 means white, so the value is inverted after the reduction to 8
            // bits: 32 becomes 223.
            if (page.photometric == PHOTOMETRIC_MINISWHITE) grey = static_cast<uint8_t>(~grey);
            to[0] = to[1] = to[2] = grey;
        }
    }
}

bool ReadScanlines(TIFF *tiff, const PageLayout &page, Image &picture, std::string &error) {
    // Filled with pointers into libtiff's own memory, valid while the TIFF stays open and not to
    // be freed here.
    const uint16_t *palette[3] = {nullptr, nullptr, nullptr};
    if (page.photometric == PHOTOMETRIC_PALETTE &&
        !TIFFGetField(tiff, TIFFTAG_COLORMAP, &palette[0], &palette[1], &palette[2])) {
        error = "The TIFF file has a palette page without its palette.";
        return false;
    }
    std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tiff)));
    // Bytes that ConvertLine will read from a row, rounded up to whole bytes: 10 bilevel pixels
    // need (10 + 7) / 8 = 2. A smaller buffer is refused, since the conversion would run past its
    // end.
    const size_t needed = (static_cast<size_t>(page.width) * page.samples * page.bits + 7) / 8;
    if (line.size() < needed) {
        error = "The TIFF file's rows are shorter than its width.";
        return false;
    }
    // Rows are fetched in ascending order because compressed strips can only be decoded from their
    // start onwards. Row 0 is the first stored row, even when the page is stored bottom row first.
    for (uint32_t row = 0; row < page.height; ++row) {
        // Rows converted before a failure remain in the picture; DecodeTiff destroys it when this
        // returns false.
        if (TIFFReadScanline(tiff, line.data(), row, 0) < 0) {
            error = "The TIFF file is damaged (" + lastTiffError + ").";
            return false;
        }
        ConvertLine(page, line.data(), palette, picture.Pixels() + picture.OffsetOf(0, row));
    }
    return true;
}

// libtiff's RGBA reader, in bands of rows so that no picture-sized buffer
// is needed.
bool ReadThroughRgba(TIFF *tiff, const PageLayout &page, Image &picture, std::string &error) {
    char message[1024] = "";
    TIFFRGBAImage reader;
    // The argument 1 makes the reader stop at the first error, so damaged data shows up as a
    // failed TIFFRGBAImageGet instead of a partly filled band.
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reader, tiff, 1, message)) {
        error = std::string("Velmora cannot read this kind of TIFF page (") + message + ").";
        return false;
    }
    // The rows as stored: LoadPhoto turns every orientation upright.
    reader.req_orientation = reader.orientation;
    constexpr uint32_t kBandRows = 64;
    std::vector<uint32_t> band(static_cast<size_t>(page.width) * kBandRows);
    bool ok = true;
    for (uint32_t first = 0; ok && first < page.height; first += kBandRows) {
        // The last band may be shorter: a page of 150 rows is read as 64, 64 and 22.
        const uint32_t rows = std::min(kBandRows, page.height - first);
        reader.row_offset = static_cast<int>(first);
        reader.col_offset = 0;
        ok = TIFFRGBAImageGet(&reader, band.data(), page.width, rows) != 0;
        for (uint32_t r = 0; ok && r < rows; ++r) {
            uint8_t *to = picture.Pixels() + picture.OffsetOf(0, first + r);
            const uint32_t *from = band.data() + static_cast<size_t>(r) * page.width;
            for (uint32_t x = 0; x < page.width; ++x, to += 3) {
                // The reader premultiplies by alpha: adding what is not
                // covered lays the page on white (opaque pixels unchanged).
                const uint32_t uncovered = 255 - TIFFGetA(from[x]);
                // With alpha 128 and a premultiplied blue of 100, 127 is uncovered and the result
                // is 227. The limit of 255 keeps a sum that is too large from wrapping to a dark
                // value.
                to[0] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetB(from[x]) + uncovered));
                to[1] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetG(from[x]) + uncovered));
                to[2] = static_cast<uint8_t>(std::min<uint32_t>(255, TIFFGetR(from[x]) + uncovered));
            }
        }
    }
    // Reached after success and failure alike, since the loop ends through ok instead of
    // returning; the reader's memory is released here.
    TIFFRGBAImageEnd(&reader);
    if (!ok) error = "The TIFF file is damaged (" + lastTiffError + ").";
    return ok;
}

// Sets handlers for the whole process. The plain ones are switched off because libtiff calls them
// in addition to the extended ones, and its default handlers print to standard error.
void UseOwnHandlers() {
    TIFFSetErrorHandlerExt(KeepError);
    TIFFSetWarningHandlerExt(IgnoreWarning);
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

}  // namespace

DecodeResult DecodeTiff(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    UseOwnHandlers();
    lastTiffError.clear();
    // Declared before the handle so that it is destroyed after it: closing the TIFF may still use
    // this object.
    MemoryFile file{bytes, size};
    TiffHandle handle;
    handle.tiff =
        TIFFClientOpen("photo", "rm", &file, ReadProc, NoWrite, SeekProc, CloseProc, SizeProc, nullptr, nullptr);
    if (!handle.tiff) {
        error = "The TIFF file is damaged (" + lastTiffError + ").";
        return DecodeResult::Failed;
    }
    const PageLayout page = ReadLayout(handle.tiff);
    // Checked before the picture is created, so that dimensions claimed by the file cannot trigger
    // the allocation first.
    if (!CheckPhotoSize(page.width, page.height, error)) return DecodeResult::Failed;
    const bool bySamples = ReadBySamples(handle.tiff, page);
    // Grey pages of other depths the photo library turned into grey its own
    // way; they stay with it.
    if (!bySamples && page.samples == 1 && page.photometric != PHOTOMETRIC_PALETTE) return DecodeResult::NotHandled;
    picture.Create(page.width, page.height);
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    const bool ok = bySamples ? ReadScanlines(handle.tiff, page, picture, error)
                              : ReadThroughRgba(handle.tiff, page, picture, error);
    // A failed read may have filled some rows; the partial picture is not handed on.
    if (!ok) picture.Destroy();
    return ok ? DecodeResult::Done : DecodeResult::Failed;
}

bool EncodeTiff(const Image &picture, FILE *stream, std::string &error) {
    UseOwnHandlers();
    lastTiffError.clear();
    TiffHandle handle;
    handle.tiff = TIFFClientOpen("photo.tif", "w", stream, StreamRead, StreamWrite, StreamSeek, CloseProc, StreamSize,
                                 NoMap, NoUnmap);
    if (!handle.tiff) {
        error = "The TIFF file could not be written.";
        return false;
    }
    TIFF *tiff = handle.tiff;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.Width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.Height());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // The predictor tag belongs to the Deflate codec, and libtiff knows it only once the
    // compression has been set.
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // libtiff derives the strip height from the row size, so width, samples and bits must be set
    // before this.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<uint8_t> line(static_cast<size_t>(picture.Width()) * 3);
    bool ok = true;
    for (uint32_t y = 0; ok && y < picture.Height(); ++y) {
        const uint8_t *from = picture.Pixels() + picture.OffsetOf(0, y);
        // Steps by the picture's own pixel size; with 4 bytes per pixel the fourth is skipped.
        // Blue, green, red in memory become red, green, blue in the file.
        for (uint32_t x = 0; x < picture.Width(); ++x, from += picture.BytesPerPixel()) {
            line[x * 3] = from[2];
            line[x * 3 + 1] = from[1];
            line[x * 3 + 2] = from[0];
        }
        ok = TIFFWriteScanline(tiff, line.data(), y, 0) >= 0;
    }
    // TIFFClose returns no result, so pending data and the directory are written here, where a
    // failure can still be noticed.
    ok = ok && TIFFFlush(tiff) != 0;
    TIFFClose(tiff);
    // Keeps the destructor from closing the TIFF a second time.
    handle.tiff = nullptr;
    if (!ok) error = "The TIFF file could not be written (" + lastTiffError + ").";
    return ok;
}
