// SPDX-License-Identifier: GPL-3.0-or-later
// PNG through libpng. Loading converts as the photo library did: palettes
// and grey to their colours, 16-bit samples to their high byte, alpha
// laid on white, no gamma correction; the rows go straight into the picture,
// blue first (interlaced files too, pass by pass). Saving writes 8-bit RGB
// with the image data made on two threads (PngImageData.h).
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "PhotoCodecs.h"
#include "PngImageData.h"
#include "PhotoSize.h"

namespace {

struct MemoryInput {
    const uint8_t *bytes;
    size_t size, position = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
    MemoryInput &input = *static_cast<MemoryInput *>(png_get_io_ptr(png));
    if (length > input.size - input.position) png_error(png, "the file is cut off");
    std::memcpy(data, input.bytes + input.position, length);
    input.position += length;
}

[[noreturn]] void LeaveOnError(png_structp png, png_const_charp message) {
    *static_cast<std::string *>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void WriteToStream(png_structp png, png_bytep data, png_size_t size) {
    std::fwrite(data, 1, size, static_cast<FILE *>(png_get_io_ptr(png)));
}

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

// The transformations to 8-bit blue, green, red.
void AskForBlueGreenRed(png_structp png, png_infop info) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) || (colourType & PNG_COLOR_MASK_ALPHA);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Transparent parts are laid on white, as viewers and printers show
    // them, instead of showing the colours hidden under them.
    if (transparency) {
        png_color_16 white{};
        white.red = white.green = white.blue = white.gray = bitDepth == 16 ? 65535 : 255;
        png_set_background(png, &white, PNG_BACKGROUND_GAMMA_FILE, 0, 1.0);
    }
    if (bitDepth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Chunks that libpng would read whole into a buffer of the length their
// header declares, which a damaged file can set near 2 GB in a few bytes.
// None of them changes the pixels, and metadata is read apart (Exiv2), so
// they are passed over in small pieces instead.
void SkipTextChunks(png_structp png) {
    static const png_byte kChunks[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf\0pCAL\0sCAL\0";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kChunks, (sizeof kChunks - 1) / 5);
}

std::vector<png_bytep> RowAddresses(Image &picture) {
    std::vector<png_bytep> rows(picture.Height());
    for (uint32_t y = 0; y < picture.Height(); ++y) rows[y] = picture.Pixels() + picture.OffsetOf(0, y);
    return rows;
}

// After the header: the picture is made and filled. No object with a
// destructor may be made here after the library may jump out, so the row
// table comes in from outside.
bool ReadRows(Reader &reader, Image &picture, std::vector<png_bytep> &rows, std::string &error) {
    picture.Create(png_get_image_width(reader.png, reader.info), png_get_image_height(reader.png, reader.info));
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return false;
    }
    rows = RowAddresses(picture);
    png_read_image(reader.png, rows.data());
    return true;
}

}  // namespace

DecodeResult DecodePng(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    MemoryInput input{bytes, size};
    std::string message;
    std::vector<png_bytep> rows;
    Reader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, LeaveOnError, IgnoreWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.info) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    if (setjmp(png_jmpbuf(reader.png))) {
        picture.Destroy();
        error = "The PNG file is damaged (" + message + ").";
        return DecodeResult::Failed;
    }
    png_set_read_fn(reader.png, &input, ReadFromMemory);
    // libpng's own limits stay below Velmora's; the size is checked here.
    png_set_user_limits(reader.png, 0x7fffffff, 0x7fffffff);
    SkipTextChunks(reader.png);
    png_read_info(reader.png, reader.info);
    if (!CheckPhotoSize(png_get_image_width(reader.png, reader.info), png_get_image_height(reader.png, reader.info),
                        error))
        return DecodeResult::Failed;
    AskForBlueGreenRed(reader.png, reader.info);
    if (!ReadRows(reader, picture, rows, error)) return DecodeResult::Failed;
    return DecodeResult::Done;
}

bool EncodePng(const Image &picture, FILE *stream, std::string &error) {
    std::string message;
    Writer writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, LeaveOnError, IgnoreWarning);
    if (writer.png) writer.info = png_create_info_struct(writer.png);
    if (!writer.info) {
        error = "Out of memory!";
        return false;
    }
    if (setjmp(png_jmpbuf(writer.png))) {
        error = "The PNG file could not be written (" + message + ").";
        return false;
    }
    // Writes never jump out of libpng: the image data's sink runs beside
    // other threads. A failed write shows on the stream at the end.
    png_set_write_fn(writer.png, stream, WriteToStream, nullptr);
    png_set_IHDR(writer.png, writer.info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    // The image data is made apart from libpng, on two threads; each piece
    // becomes one IDAT chunk as it comes.
    const PngDataSink writeChunk = [&writer, stream](const uint8_t *data, size_t size) {
        png_write_chunk(writer.png, reinterpret_cast<png_const_bytep>("IDAT"), data, size);
        return !std::ferror(stream);
    };
    if (!MakePngImageData(picture, writeChunk, error)) return false;
    png_write_chunk(writer.png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    if (std::fflush(stream) != 0 || std::ferror(stream)) {
        error = "The PNG file could not be written.";
        return false;
    }
    return true;
}
