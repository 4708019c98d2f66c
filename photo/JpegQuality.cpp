// SPDX-License-Identifier: GPL-3.0-or-later
#include "JpegQuality.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <jpeglib.h>

namespace {

// The reference tables of the JPEG standard (Annex K), in natural order,
// as libjpeg scales them.
constexpr unsigned kLuminanceTable[DCTSIZE2] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr unsigned kChrominanceTable[DCTSIZE2] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The entry libjpeg writes for a reference value at a quality (baseline).
unsigned ScaledEntry(unsigned reference, int quality) {
    const long scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    const long entry = (reference * scale + 50) / 100;
    return static_cast<unsigned>(entry < 1 ? 1 : entry > 255 ? 255 : entry);
}

// How far a table is from the reference table scaled to a quality.
long Distance(const JQUANT_TBL &table, const unsigned (&reference)[DCTSIZE2], int quality) {
    long sum = 0;
    for (int i = 0; i < DCTSIZE2; ++i)
        sum += std::labs(static_cast<long>(table.quantval[i]) - ScaledEntry(reference[i], quality));
    return sum;
}

int ClosestQuality(const JQUANT_TBL *luminance, const JQUANT_TBL *chrominance) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (int quality = 1; quality <= 100; ++quality) {
        long distance = Distance(*luminance, kLuminanceTable, quality);
        if (chrominance) distance += Distance(*chrominance, kChrominanceTable, quality);
        if (distance < bestDistance) {
            best = quality;
            bestDistance = distance;
        }
    }
    return best;
}

// The table of the second component (Cb), when it has one of its own.
const JQUANT_TBL *ChrominanceTable(const jpeg_decompress_struct &reader) {
    if (reader.num_components < 2) return nullptr;
    const int number = reader.comp_info[1].quant_tbl_no;
    if (number <= 0 || number >= NUM_QUANT_TBLS) return nullptr;
    return reader.quant_tbl_ptrs[number];
}

struct QuietErrors {
    jpeg_error_mgr manager;
    jmp_buf failed;
};

void StopReading(j_common_ptr reader) { std::longjmp(reinterpret_cast<QuietErrors *>(reader->err)->failed, 1); }
void IgnoreMessage(j_common_ptr) {}

// Reads the header up to the picture data; false when libjpeg gives up.
// Alone in its own function so that nothing else lives across the jump.
[[gnu::noinline]] bool ReadHeader(jpeg_decompress_struct &reader, QuietErrors &errors) {
    if (setjmp(errors.failed) != 0) return false;
    return jpeg_read_header(&reader, TRUE) == JPEG_HEADER_OK;
}

// The quality of the JPEG whose source `attach` sets up; libjpeg reads only
// up to the start of the picture data.
template <typename AttachSource>
std::optional<int> EstimateFromSource(const AttachSource &attach) {
    jpeg_decompress_struct reader;
    QuietErrors errors;
    reader.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = StopReading;
    errors.manager.output_message = IgnoreMessage;
    jpeg_create_decompress(&reader);
    attach(reader);
    int quality = 0;
    if (ReadHeader(reader, errors) && reader.quant_tbl_ptrs[0])
        quality = ClosestQuality(reader.quant_tbl_ptrs[0], ChrominanceTable(reader));
    jpeg_destroy_decompress(&reader);
    if (quality == 0) return std::nullopt;
    return quality;
}

}  // namespace

std::optional<int> EstimateJpegQuality(const uint8_t *bytes, size_t size) {
    if (!bytes || size < 4 || size > std::numeric_limits<unsigned long>::max()) return std::nullopt;
    return EstimateFromSource(
        [bytes, size](jpeg_decompress_struct &reader) { jpeg_mem_src(&reader, bytes, static_cast<unsigned long>(size)); });
}

// Only the file's header is read (a save over a large JPEG asks this
// first), and only from a regular file: a FIFO must not hold the caller.
std::optional<int> EstimateJpegQualityOfFile(const std::string &path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat info;
    FILE *file = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) ? fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        close(descriptor);
        return std::nullopt;
    }
    const std::optional<int> quality =
        EstimateFromSource([file](jpeg_decompress_struct &reader) { jpeg_stdio_src(&reader, file); });
    std::fclose(file);
    return quality;
}
