// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG image data made on two threads: rows filtered as libpng chooses,
// one valid zlib stream, and a saved file that reads back to its pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <random>

#include "PhotoFile.h"
#include "PngImageData.h"
#include "TestSupport.h"

namespace {

// Pictures whose rows favour different filters: flat, smooth ramps, noise.
Image MakeMixedPicture(uint32_t width, uint32_t height) {
    Image picture;
    picture.Create(width, height);
    // The seed comes from the size, so a given size yields the same picture on each run.
    std::mt19937 generator(width + height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Bands of eight rows: 0 to 7 flat, 8 to 15 a ramp along x, 16 to 23 a ramp along both
            // axes, 24 to 31 noise, then flat again. A height of 40 therefore passes through all
            // four and back into the first.
            const uint32_t band = y / 8 % 4;
            const uint8_t noise = static_cast<uint8_t>(generator());
            // The ramps wrap at 256: x * 3 is 255 at x = 85 and 2 at x = 86. Green adds x to this
            // value, so in the flat band only red (90) and blue (165) stay constant along a row.
            const uint8_t value = band == 0 ? 90 : band == 1 ? static_cast<uint8_t>(x * 3) : band == 2 ? static_cast<uint8_t>(y * 5 + x) : noise;
            picture.PutPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), value, static_cast<uint8_t>(value + x),
                             static_cast<uint8_t>(band == 3 ? generator() : 255 - value));
        }
    return picture;
}

void AppendToVector(png_structp png, png_bytep data, png_size_t size) {
    // The io pointer is the vector given to png_set_write_fn; libpng calls this repeatedly with
    // successive parts of the file.
    auto &bytes = *static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + size);
}

// The filtered rows libpng itself writes for the picture at its defaults.
std::vector<uint8_t> LibpngFilteredRows(const Image &picture) {
    std::vector<uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendToVector, nullptr);
    png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The picture holds blue first while the PNG holds red first, so libpng swaps them. This and
    // the filler must be set before the first row is written.
    png_set_bgr(png);
    // On writing, the filler setting makes libpng drop the fourth byte of each pixel, so the file
    // is plain RGB in both cases.
    if (picture.BytesPerPixel() == 4) png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (uint32_t y = 0; y < picture.Height(); ++y)
        png_write_row(png, picture.Pixels() + picture.OffsetOf(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The IDAT chunks' data, inflated.
    std::vector<uint8_t> stream;
    // The chunks start after the 8 byte signature. Each has a 4 byte length, a 4 byte type, the
    // data and a 4 byte CRC, hence 12 bytes beside the data: IHDR at 8 holds 13 bytes, so the next
    // chunk starts at 8 + 12 + 13 = 33.
    for (size_t at = 8; at + 12 <= file.size();) {
        // PNG stores the length with its highest byte first.
        const size_t length = static_cast<size_t>(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
        if (std::string(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8) == "IDAT")
            stream.insert(stream.end(), file.begin() + static_cast<long>(at) + 8,
                          file.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    // Each row is one filter byte and three bytes a pixel: 37 pixels make 112 bytes, and 40 such
    // rows 4480.
    std::vector<uint8_t> rows((static_cast<size_t>(picture.Width()) * 3 + 1) * picture.Height());
    uLongf size = rows.size();
    EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
    return rows;
}

}  // namespace

TEST(PngImageData, RowsAreFilteredAsLibpngFiltersThem) {
    struct Size {
        uint32_t width, height;
    } sizes[] = {{1, 40}, {2, 40}, {37, 40}, {300, 40}, {300, 1}, {1, 1}};
    for (const auto [width, height] : sizes) {
        const Image picture = MakeMixedPicture(width, height);
        const std::vector<uint8_t> expected = LibpngFilteredRows(picture);
        const std::vector<uint8_t> rgb = PackedRgbRows(picture);
        const size_t rowBytes = static_cast<size_t>(width) * 3;
        std::vector<uint8_t> filtered(rowBytes + 1);
        // The first row has no row above it; PNG filters treat the missing one as zeros.
        const std::vector<uint8_t> zeros(rowBytes, 0);
        for (uint32_t y = 0; y < picture.Height(); ++y) {
            // The filters to try depend on the size, which is why pictures one pixel wide or one
            // pixel high are among the cases.
            FilterPngRow(rgb.data() + y * rowBytes, y ? rgb.data() + (y - 1) * rowBytes : zeros.data(), rowBytes,
                         PngFiltersTried(width, height), filtered.data());
            // The expected rows carry a filter byte and the packed ones do not, so the two step
            // differently: at width 37, row 2 starts at 224 here and at 222 in the packed rows.
            const auto from = expected.begin() + static_cast<long>(y * (rowBytes + 1));
            ASSERT_EQ(filtered, std::vector<uint8_t>(from, from + static_cast<long>(rowBytes + 1)))
                << "width " << width << ", row " << y << ", filter " << int(filtered[0]) << " for " << int(*from);
        }
    }
}

TEST(PngImageData, IsOneZlibStreamOfAllFilteredRows) {
    // Large enough for two threads, an odd height so the strips differ,
    // three and four bytes a pixel.
    for (uint8_t bytesPerPixel : {3, 4}) {
        Image picture = MakeMixedPicture(701, 503);
        if (bytesPerPixel == 4) {
            Image fourBytes;
            fourBytes.CreateWithAlpha(picture.Width(), picture.Height());
            // The four byte picture gets the same colours, so both rounds must yield the same kind
            // of RGB rows.
            picture.DrawInto(fourBytes, 0, 0);
            picture = std::move(fourBytes);
        }
        std::vector<uint8_t> stream;
        size_t largestPiece = 0;
        std::string error;
        ASSERT_TRUE(MakePngImageData(
            picture,
            [&](const uint8_t *data, size_t size) {
                stream.insert(stream.end(), data, data + size);
                largestPiece = std::max(largestPiece, size);
                return true;
            },
            error))
            << error;
        EXPECT_LE(largestPiece, kPngDataPieceBytes);
        // zlib checks the header and the combined Adler-32 sum at the end.
        const std::vector<uint8_t> expected = LibpngFilteredRows(picture);
        // One byte more than expected, so that a stream one byte too long still inflates and shows
        // up as a difference in the comparison; the resize below cuts the buffer to what really
        // came out.
        std::vector<uint8_t> rows(expected.size() + 1);
        uLongf size = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
        rows.resize(size);
        EXPECT_EQ(rows, expected);
    }
}

TEST(PngImageData, ASinkThatFailsStopsIt) {
    // The rows come to 1503 * 2104 = 3162312 bytes before compression, and the test needs them to
    // make at least two pieces.
    const Image picture = MakeMixedPicture(701, 1503);
    int pieces = 0;
    std::string error;
    // The first piece is accepted and the second refused, so the count stays at 2 unless the sink
    // is called again after its refusal.
    EXPECT_FALSE(MakePngImageData(picture, [&](const uint8_t *, size_t) { return ++pieces > 1 ? false : true; }, error));
    EXPECT_EQ(error, "The PNG file could not be written.");
    EXPECT_EQ(pieces, 2) << "nothing handed on after the failure";
}

TEST(PngImageData, ASavedPhotoReadsBackPixelForPixel) {
    const Image picture = MakeMixedPicture(1001, 401);
    TempFolder folder;
    ASSERT_TRUE(SaveTestPhoto(picture, folder.File("large.png")));
    Image loaded;
    ASSERT_TRUE(LoadPhoto(folder.File("large.png"), loaded));
    // Packed rows are compared so that neither row padding nor the bytes a pixel of the loaded
    // picture matter.
    EXPECT_EQ(PackedRgbRows(loaded), PackedRgbRows(picture));
}
