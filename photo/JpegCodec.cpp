// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG through libjpeg-turbo, with the library's default decoding (the
// accurate integer DCT and fancy upsampling), as the photo library decoded
// JPEG before: the same pixels to the bit. Rows go straight between the
// file and the picture's memory, blue first. Large pictures are encoded in
// two strips at once (JpegStrips.h).
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <optional>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "JpegStrips.h"
#include "PhotoCodecs.h"
#include "PhotoSize.h"

namespace {

struct ErrorManager {
    jpeg_error_mgr library;
    jmp_buf escape;
    std::string message;
    bool dataEndedEarly = false;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
    ErrorManager *manager = reinterpret_cast<ErrorManager *>(info->err);
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    manager->message = text;
    longjmp(manager->escape, 1);
}

// Warnings are not printed; a file that ends before its last scan counts
// as damaged (the library would fill the rest with grey).
void NoteWarning(j_common_ptr info, int level) {
    if (level >= 0) return;
    ErrorManager *manager = reinterpret_cast<ErrorManager *>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) manager->dataEndedEarly = true;
}

void SetUpErrors(ErrorManager &manager) {
    jpeg_std_error(&manager.library);
    manager.library.error_exit = LeaveOnError;
    manager.library.emit_message = NoteWarning;
}

// The addresses of `count` picture rows from row `first` (counted from the
// top).
void RowAddresses(Image &picture, uint32_t first, uint32_t count, JSAMPROW *rows) {
    for (uint32_t i = 0; i < count; ++i) rows[i] = picture.Pixels() + picture.OffsetOf(0, first + i);
}

struct Decompressor {
    jpeg_decompress_struct info{};
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

struct Compressor {
    jpeg_compress_struct info{};
    ~Compressor() { jpeg_destroy_compress(&info); }
};

// Decoding after the header: the picture is made and filled. Kept apart
// from DecodeJpeg so that no object with a destructor lives across the
// library's long jump.
DecodeResult ReadScanlines(jpeg_decompress_struct &info, ErrorManager &errors, Image &picture, std::string &error) {
    picture.Create(info.output_width, info.output_height);
    if (!picture.IsValid()) {
        error = "Out of memory!";
        return DecodeResult::Failed;
    }
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height && !errors.dataEndedEarly) {
        const uint32_t count = std::min<uint32_t>(16, info.output_height - info.output_scanline);
        RowAddresses(picture, info.output_scanline, count, rows);
        jpeg_read_scanlines(&info, rows, count);
    }
    if (errors.dataEndedEarly) {
        error = "The JPEG file is cut off or damaged.";
        return DecodeResult::Failed;
    }
    jpeg_finish_decompress(&info);
    return DecodeResult::Done;
}

// A destination that grows a byte vector.
struct MemoryDestination {
    jpeg_destination_mgr library{};
    std::vector<uint8_t> *bytes = nullptr;

    MemoryDestination() {
        library.init_destination = Start;
        library.empty_output_buffer = Grow;
        library.term_destination = Finish;
    }
    static MemoryDestination &Of(j_compress_ptr info) { return *reinterpret_cast<MemoryDestination *>(info->dest); }
    static void Start(j_compress_ptr info) {
        MemoryDestination &self = Of(info);
        if (!Resize(info, *self.bytes, size_t{1} << 20)) return;
        self.library.next_output_byte = self.bytes->data();
        self.library.free_in_buffer = self.bytes->size();
    }
    static boolean Grow(j_compress_ptr info) {
        MemoryDestination &self = Of(info);
        const size_t used = self.bytes->size();
        if (!Resize(info, *self.bytes, used * 2)) return FALSE;
        self.library.next_output_byte = self.bytes->data() + used;
        self.library.free_in_buffer = self.bytes->size() - used;
        return TRUE;
    }
    static void Finish(j_compress_ptr info) {
        MemoryDestination &self = Of(info);
        self.bytes->resize(self.bytes->size() - self.library.free_in_buffer);
    }
    // A failed allocation ends the encode through the library's error exit
    // (outside the handler: the jump must not leave a caught exception).
    static bool Resize(j_compress_ptr info, std::vector<uint8_t> &bytes, size_t size) {
        bool failed = false;
        try {
            bytes.resize(size);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        if (failed) ERREXIT1(info, JERR_OUT_OF_MEMORY, 0);
        return !failed;
    }
};

// Encodes rows of the picture at `quality` with libjpeg's defaults (4:2:0,
// the accurate integer DCT, the standard Huffman tables) into `destination`,
// or into `stream` when that is null.
bool CompressRows(const Image &picture, const JpegPiece &piece, int quality, jpeg_destination_mgr *destination,
                  std::string &error, FILE *stream = nullptr) {
    ErrorManager errors;
    Compressor compressor;
    jpeg_compress_struct &info = compressor.info;
    info.err = &errors.library;
    SetUpErrors(errors);
    if (setjmp(errors.escape)) {
        error = "The JPEG file could not be written (" + errors.message + ").";
        return false;
    }
    jpeg_create_compress(&info);
    if (destination)
        info.dest = destination;
    else
        jpeg_stdio_dest(&info, stream);
    info.image_width = picture.Width();
    info.image_height = piece.rowCount;
    info.input_components = picture.BytesPerPixel();
    info.in_color_space = picture.BytesPerPixel() == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.restart_interval = piece.restartInterval;
    jpeg_start_compress(&info, TRUE);
    JSAMPROW rows[16];
    Image &pixels = const_cast<Image &>(picture);  // the rows are only read
    while (info.next_scanline < info.image_height) {
        const uint32_t count = std::min<uint32_t>(16, info.image_height - info.next_scanline);
        RowAddresses(pixels, piece.firstRow + info.next_scanline, count, rows);
        jpeg_write_scanlines(&info, rows, count);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

DecodeResult DecodeJpeg(const uint8_t *bytes, size_t size, Image &picture, std::string &error) {
    ErrorManager errors;
    Decompressor decompressor;
    jpeg_decompress_struct &info = decompressor.info;
    info.err = &errors.library;
    SetUpErrors(errors);
    if (setjmp(errors.escape)) {
        picture.Destroy();
        error = "The JPEG file is damaged (" + errors.message + ").";
        return DecodeResult::Failed;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // CMYK and YCCK files stay with the photo library.
    if (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
        info.jpeg_color_space != JCS_RGB)
        return DecodeResult::NotHandled;
    if (!CheckPhotoSize(info.image_width, info.image_height, error)) return DecodeResult::Failed;
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    return ReadScanlines(info, errors, picture, error);
}

bool EncodeJpegPiece(const Image &picture, const JpegPiece &piece, int quality, std::vector<uint8_t> &bytes,
                     std::string &error) {
    MemoryDestination destination;
    destination.bytes = &bytes;
    return CompressRows(picture, piece, quality, &destination.library, error);
}

bool EncodeJpeg(const Image &picture, FILE *stream, int quality, std::string &error) {
    std::vector<uint8_t> bytes;
    if (const std::optional<bool> inStrips = EncodeJpegInStrips(picture, quality, bytes, error)) {
        if (!*inStrips) return false;
        return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    }
    return CompressRows(picture, {0, picture.Height(), 0}, quality, nullptr, error, stream);
}
