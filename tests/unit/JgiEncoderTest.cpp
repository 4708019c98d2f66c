// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the JGI writer produces, compared with files built bit by bit:
// the header, the records, the block order, the choice of bit width and
// base, the offsets and the padding of the last byte.
#include <gtest/gtest.h>

#include "JgiReader.h"
#include "JgiTestBytes.h"
#include "JgiWriter.h"
#include "TestSupport.h"

namespace {

class JgiEncoder : public ::testing::Test {
protected:
    std::vector<uint8_t> Encode(const Image &picture, uint32_t q) {
        const std::string path = folder.File("written.jgi");
        EXPECT_TRUE(WriteJGI(picture, path, q));
        EXPECT_TRUE(messages.Texts().empty());
        return ReadFileBytes(path);
    }

    // A picture whose plane row r, column x has value(x, r) in every channel.
    template <typename Value>
    static Image PlanePicture(uint32_t width, uint32_t height, Value value) {
        Image picture;
        picture.Create(width, height);
        for (uint32_t planeRow = 0; planeRow < height; ++planeRow)
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t level = static_cast<uint8_t>(value(x, planeRow));
                picture.PutPixel(x, height - 1 - planeRow, level, level, level);
            }
        return picture;
    }

    // The header followed by the same record three times.
    static std::vector<uint8_t> ThreeEqualRecords(uint32_t q, uint32_t width, uint32_t height,
                                                  const std::vector<uint8_t> &stream) {
        std::vector<uint8_t> file = JgiHeader(q, width, height);
        for (int channel = 0; channel < 3; ++channel) AppendChannelRecord(file, stream);
        return file;
    }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(JgiEncoder, UncompressedFileIsTheHeaderAndThePixelMemory) {
    Image picture = MakeRandomImage(5, 3, 4);
    std::vector<uint8_t> expected = JgiHeader(0, 5, 3);
    expected.insert(expected.end(), picture.Pixels(), picture.Pixels() + picture.ByteCount());
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(Encode(picture, 0), expected);
}

TEST_F(JgiEncoder, UniformFourByFourIsOneFlatBlockPerChannel) {
    Image picture;
    picture.Create(4, 4);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) picture.PutPixel(x, y, 0x56, 0x34, 0x12);
    // Per channel: length 2, then 4 zero bits of width, the value, 4 zero bits.
    const std::vector<uint8_t> expected = {1, 0,    0,    0, 4, 0, 0, 0,    4,    0, 0, 0, 2, 0,    0,
                                           0, 0x01, 0x20, 2, 0, 0, 0, 0x03, 0x40, 2, 0, 0, 0, 0x05, 0x60};
    EXPECT_EQ(Encode(picture, 1), expected);
}

TEST_F(JgiEncoder, HundredAndHundredTenBlockTakesThreeBitsFromBase100) {
    // mean 105, m = 5, a = 5: n = 3, base 100, offsets 0 and 5; 60 bits
    // fill 8 bytes, the last one padded.
    auto value = [](uint32_t x, uint32_t row) { return (x + row) % 2 ? 110 : 100; };
    BitPacker bits;
    bits.Append(3, 4);
    bits.Append(100, 8);
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t x = 0; x < 4; ++x) bits.Append(value(x, row) == 110 ? 5 : 0, 3);
    ASSERT_EQ(bits.Bytes().size(), 8u);
    Image picture = PlanePicture(4, 4, value);
    EXPECT_EQ(Encode(picture, 1), ThreeEqualRecords(1, 4, 4, bits.Bytes()));

    Image decoded;
    ReadJGI(decoded, folder.File("written.jgi"));
    ASSERT_TRUE(decoded.IsValid());
    EXPECT_EQ(std::vector<uint8_t>(decoded.Pixels(), decoded.Pixels() + decoded.ByteCount()),
              std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + picture.ByteCount()));
}

TEST_F(JgiEncoder, SingleOutlierIsStoredWithTheLargestOffset) {
    // mean 81, m = 8, a = 5: m - a < 4, so n is looked up with 8 - 1 = 7,
    // giving 2 bits; base 73. The 89 would need offset (89 - 73) / 4 = 4
    // and is stored as 3.
    const uint8_t values[16] = {76, 87, 74, 84, 73, 78, 86, 73, 88, 80, 85, 87, 74, 78, 85, 89};
    const uint32_t offsets[16] = {0, 3, 0, 2, 0, 1, 3, 0, 3, 1, 3, 3, 0, 1, 3, 3};
    BitPacker bits;
    bits.Append(2, 4);
    bits.Append(73, 8);
    for (uint32_t offset : offsets) bits.Append(offset, 2);
    Image picture = PlanePicture(4, 4, [&](uint32_t x, uint32_t row) { return values[row * 4 + x]; });
    EXPECT_EQ(Encode(picture, 2), ThreeEqualRecords(2, 4, 4, bits.Bytes()));
}

TEST_F(JgiEncoder, BlocksRunColumnByColumnAndTheEdgeIsRepeated) {
    // 6 x 6 coded as 8 x 8; the padding repeats the edge, so the four
    // uniform quarters stay flat blocks: 48 bits, exactly 6 bytes.
    auto value = [](uint32_t x, uint32_t row) { return 10 * ((x / 4) * 2 + row / 4 + 1); };
    EXPECT_EQ(Encode(PlanePicture(6, 6, value), 1), ThreeEqualRecords(1, 6, 6, FlatBlockStream({10, 20, 30, 40})));
}

TEST_F(JgiEncoder, StreamLengthCountsOnlyBytesThatHoldBits) {
    struct Case {
        uint32_t width, height, blocks;
        size_t length;
    };
    const Case cases[] = {
        {1, 1, 1, 2}, {4, 4, 1, 2},  {8, 4, 2, 3},  {9, 4, 3, 5},
        {4, 9, 3, 5}, {16, 4, 4, 6}, {12, 8, 6, 9}, {13, 13, 16, 24},
    };
    for (const Case &c : cases) {
        Image picture = PlanePicture(c.width, c.height, [](uint32_t, uint32_t) { return 77; });
        std::vector<uint8_t> stream = FlatBlockStream(std::vector<uint8_t>(c.blocks, 77));
        ASSERT_EQ(stream.size(), c.length);
        EXPECT_EQ(Encode(picture, 3), ThreeEqualRecords(3, c.width, c.height, stream)) << c.width << " x " << c.height;
    }
}
