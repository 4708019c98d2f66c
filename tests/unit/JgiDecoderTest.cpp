// SPDX-License-Identifier: GPL-3.0-or-later
// Reading JGI files built byte by byte: both data forms, the block order,
// the reconstruction of offsets and which plane row is which picture row.
#include <gtest/gtest.h>

#include "BinaryFile.h"
#include "JgiReader.h"
#include "JgiTestBytes.h"
#include "TestSupport.h"

namespace {

class JgiDecoder : public ::testing::Test {
protected:
    // Writes `bytes` as a file and reads it into a fresh picture; no
    // message may be reported.
    Image Decode(const std::vector<uint8_t> &bytes) {
        const std::string path = folder.File("picture.jgi");
        WriteFileBytes(path, bytes);
        Image picture;
        ReadJGI(picture, path);
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
        return picture;
    }

    // One channel value of the pixel in plane row `planeRow`, column x.
    static uint8_t PlaneValue(const Image &picture, uint32_t channel, uint32_t x, uint32_t planeRow) {
        return picture.Pixels()[size_t{planeRow} * picture.Stride() + x * 3 + channel];
    }

    MessageRecorder messages;
    TempFolder folder;
};

// One 4 x 4 block coded with bit width n, base and 16 offsets.
std::vector<uint8_t> BlockStream(uint32_t bitWidth, uint8_t base, const std::vector<uint32_t> &offsets) {
    BitPacker bits;
    bits.Append(bitWidth, 4);
    bits.Append(base, 8);
    for (uint32_t offset : offsets) bits.Append(offset, bitWidth);
    return bits.Bytes();
}

}  // namespace

TEST_F(JgiDecoder, UncompressedDataIsThePixelMemoryBottomRowFirst) {
    // A 5 x 3 picture: stride 16, so 12 + 16 x 3 = 60 bytes; each byte holds
    // its own position, so a wrong row order or stride shows at once.
    std::vector<uint8_t> file = JgiHeader(0, 5, 3);
    for (uint32_t i = 0; i < 16 * 3; ++i) file.push_back(static_cast<uint8_t>(i + 1));
    ASSERT_EQ(file.size(), 60u);
    Image picture = Decode(file);
    ASSERT_TRUE(picture.IsValid());
    ASSERT_EQ(picture.Width(), 5u);
    ASSERT_EQ(picture.Height(), 3u);
    ASSERT_EQ(picture.ByteCount(), 48u);
    EXPECT_EQ(std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + 48),
              std::vector<uint8_t>(file.begin() + 12, file.end()));
    // The first pixel of the file is the bottom-left pixel of the picture.
    EXPECT_EQ(picture.ReadPixel(0, 2), (Colour{3, 2, 1, 0}));
    EXPECT_EQ(picture.ReadPixel(0, 0), (Colour{35, 34, 33, 0}));
}

TEST_F(JgiDecoder, OffsetsDecodeToTheMiddleOfTheirStep) {
    struct Case {
        uint32_t q, bitWidth;
        uint8_t base;
        std::vector<uint32_t> offsets;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // s = 4: v x 4 + 100 + (4 / 2 - 1).
        {2, 2, 100, {0, 1, 2, 3}, {101, 105, 109, 113}},
        // s = 2: s / 2 - 1 is 0, so no correction.
        {1, 3, 100, {0, 1, 5, 7}, {100, 102, 110, 114}},
        // s = 8 adds 3; levels above 255 become 255.
        {3, 5, 200, {0, 6, 7, 31}, {203, 251, 255, 255}},
        // A bit width of 8, which the writer never uses, still decodes.
        {1, 8, 0, {0, 1, 127, 200}, {0, 2, 254, 255}},
    };
    for (const Case &c : cases) {
        // The first plane row carries the offsets; the other rows are 0,
        // like the first offset of every case.
        std::vector<uint32_t> offsets = c.offsets;
        offsets.resize(16, 0);
        std::vector<uint8_t> file = JgiHeader(c.q, 4, 4);
        AppendChannelRecord(file, BlockStream(c.bitWidth, c.base, offsets));
        AppendChannelRecord(file, FlatBlockStream({7}));
        AppendChannelRecord(file, FlatBlockStream({9}));
        Image picture = Decode(file);
        ASSERT_TRUE(picture.IsValid()) << "q " << c.q;
        for (uint32_t x = 0; x < 4; ++x) {
            // Plane row 0 is the bottom row of the picture.
            EXPECT_EQ(picture.ReadPixel(x, 3), (Colour{9, 7, c.expected[x], 0})) << "q " << c.q << " x " << x;
            for (uint32_t planeRow = 1; planeRow < 4; ++planeRow)
                EXPECT_EQ(PlaneValue(picture, 0, x, planeRow), c.expected[0]) << "q " << c.q;
        }
    }
}

TEST_F(JgiDecoder, BlocksRunColumnByColumnAndOnlyThePictureIsKept) {
    // 6 x 6 is coded as 8 x 8: blocks (0, 0), (0, 4), (4, 0), (4, 4) in
    // that order. Four 12-bit blocks end on a byte boundary: 6 bytes.
    std::vector<uint8_t> file = JgiHeader(1, 6, 6);
    for (uint8_t channel = 0; channel < 3; ++channel) {
        std::vector<uint8_t> stream = FlatBlockStream(
            {uint8_t(10 + channel), uint8_t(20 + channel), uint8_t(30 + channel), uint8_t(40 + channel)});
        ASSERT_EQ(stream.size(), 6u);
        AppendChannelRecord(file, stream);
    }
    Image picture = Decode(file);
    ASSERT_TRUE(picture.IsValid());
    ASSERT_EQ(picture.Width(), 6u);
    ASSERT_EQ(picture.Height(), 6u);
    for (uint32_t planeRow = 0; planeRow < 6; ++planeRow)
        for (uint32_t x = 0; x < 6; ++x)
            for (uint32_t channel = 0; channel < 3; ++channel) {
                const uint32_t block = (x / 4) * 2 + planeRow / 4;
                EXPECT_EQ(PlaneValue(picture, channel, x, planeRow), 10 * (block + 1) + channel)
                    << "x " << x << " plane row " << planeRow;
            }
}

TEST_F(JgiDecoder, ChannelDecoderConsumesExactlyOneRecord) {
    std::vector<uint8_t> file = JgiHeader(2, 4, 4);
    AppendChannelRecord(file, FlatBlockStream({17}));
    AppendChannelRecord(file, FlatBlockStream({18}));
    const std::string path = folder.File("records.jgi");
    WriteFileBytes(path, file);
    BinaryFile binary;
    ASSERT_TRUE(binary.Open(path, BinaryFile::kRead));
    uint8_t header[12];
    ASSERT_EQ(binary.Read(header, 12), 12u);
    uint8_t plane[16];
    ASSERT_TRUE(LOADJGI8(binary, plane, 4, 4, 2));
    EXPECT_EQ(plane[15], 17);
    ASSERT_TRUE(LOADJGI8(binary, plane, 4, 4, 2));
    EXPECT_EQ(plane[0], 18);
    EXPECT_FALSE(LOADJGI8(binary, plane, 4, 4, 2));
}

TEST_F(JgiDecoder, SuccessfulReadReplacesThePicture) {
    Image picture = MakeRandomImage(3, 2, 1);
    std::vector<uint8_t> file = JgiHeader(0, 1, 1);
    for (uint8_t byte : {1, 2, 3, 0}) file.push_back(byte);
    const std::string path = folder.File("one.jgi");
    WriteFileBytes(path, file);
    ReadJGI(picture, path);
    EXPECT_TRUE(messages.Texts().empty());
    ASSERT_EQ(picture.Width(), 1u);
    EXPECT_EQ(picture.ReadPixel(0, 0), (Colour{3, 2, 1, 0}));
}
