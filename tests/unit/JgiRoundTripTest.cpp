// SPDX-License-Identifier: GPL-3.0-or-later
// Writing and reading back: q = 0 keeps every byte; q >= 1 keeps every
// value within the error that its step and bit width allow.
#include <gtest/gtest.h>

#include <random>

#include "JgiReader.h"
#include "JgiWriter.h"
#include "TestSupport.h"

namespace {

struct Size {
    uint32_t width, height;
};
// Odd sizes leave partly covered blocks at the right and top edges.
constexpr Size kOddSizes[] = {{1, 1}, {3, 5}, {7, 9}, {13, 11}, {31, 17}, {2, 33}, {33, 2}};

class JgiRoundTrip : public ::testing::Test {
protected:
    Image WriteAndRead(const Image &picture, uint32_t q) {
        const std::string path = folder.File("round.jgi");
        EXPECT_TRUE(WriteJGI(picture, path, q));
        Image decoded;
        EXPECT_TRUE(ReadJGI(decoded, path));
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_TRUE(decoded.IsValid());
        return decoded;
    }

    // A random picture whose channel values lie in low..high. Each 4 x 4
    // area varies by its own amount, from nearly flat to fully random, so
    // that every bit width and the outlier rule are exercised.
    static Image RandomPicture(Size size, uint32_t start, int low, int high) {
        std::mt19937 generator(start);
        const int centre = (low + high) / 2;
        Image picture;
        picture.Create(size.width, size.height);
        for (uint32_t y = 0; y < size.height; ++y)
            for (uint32_t x = 0; x < size.width; ++x) {
                const int spread = int((x / 4 * 7 + y / 4 * 13 + start) % 9) * 16;
                std::uniform_int_distribution<int> level(std::max(low, centre - spread),
                                                         std::min(high, centre + spread));
                picture.PutPixel(x, y, uint8_t(level(generator)), uint8_t(level(generator)), uint8_t(level(generator)));
            }
        return picture;
    }

    static int ChannelAt(const Image &picture, uint32_t channel, uint32_t x, uint32_t planeRow) {
        return picture.Pixels()[size_t{planeRow} * picture.Stride() + x * picture.BytesPerPixel() + channel];
    }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(JgiRoundTrip, UncompressedGivesTheIdenticalPixelMemory) {
    std::mt19937 generator(11);
    for (Size size : kOddSizes) {
        Image picture;
        picture.Create(size.width, size.height);
        // The row padding too is stored and read back.
        for (size_t i = 0; i < picture.ByteCount(); ++i) picture.Pixels()[i] = static_cast<uint8_t>(generator());
        Image decoded = WriteAndRead(picture, 0);
        ASSERT_EQ(decoded.Width(), size.width);
        ASSERT_EQ(decoded.Height(), size.height);
        EXPECT_EQ(std::vector<uint8_t>(decoded.Pixels(), decoded.Pixels() + decoded.ByteCount()),
                  std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + picture.ByteCount()))
            << size.width << " x " << size.height;
    }
}

TEST_F(JgiRoundTrip, PictureWithFourBytesPerPixelIsStoredInTheThreeByteLayout) {
    for (uint32_t q : {0u, 1u}) {
        Image picture;
        picture.CreateWithAlpha(5, 3);
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 5; ++x) picture.PutPixel(x, y, uint8_t(40 * x), uint8_t(50 * y), 9);
        Image decoded = WriteAndRead(picture, q);
        ASSERT_EQ(decoded.BytesPerPixel(), 3);
        for (uint32_t y = 0; y < 3; ++y)
            for (uint32_t x = 0; x < 5; ++x)
                EXPECT_EQ(decoded.ReadPixel(x, y), (Colour{uint8_t(40 * x), uint8_t(50 * y), 9, 0})) << "q " << q;
    }
}

// The largest error of a block coded with n > 0 is s / 2 (a value at the
// bottom of its step decodes to the middle). Flat blocks differ from their
// mean by at most the deviation that still chooses n = 0 (4 for s = 4 and
// s = 16 after the outlier reduction, 7 for s = 32). A value that needs
// one offset more than n bits hold, after the reduction, misses by at most
// s / 2 + 1 (s = 4, 16) or s / 2 + 3 (s = 8). With s = 2 the widest
// offsets span 254 levels, so values stay within a range of 128 there.
TEST_F(JgiRoundTrip, CompressedValuesStayWithinTheQuantisationError) {
    struct Case {
        uint32_t q;
        int largestError;
        uint8_t low, high;
    };
    const Case cases[] = {{1, 1, 64, 191}, {2, 4, 0, 255}, {3, 7, 0, 255}, {4, 9, 0, 255}, {5, 16, 0, 255}};
    for (const Case &c : cases)
        for (Size size : kOddSizes) {
            Image picture = RandomPicture(size, size.width * 100 + c.q, c.low, c.high);
            Image decoded = WriteAndRead(picture, c.q);
            ASSERT_EQ(decoded.Width(), size.width);
            ASSERT_EQ(decoded.Height(), size.height);
            for (uint32_t row = 0; row < size.height; ++row)
                for (uint32_t x = 0; x < size.width; ++x)
                    for (uint32_t channel = 0; channel < 3; ++channel)
                        ASSERT_LE(std::abs(ChannelAt(decoded, channel, x, row) - ChannelAt(picture, channel, x, row)),
                                  c.largestError)
                            << "q " << c.q << " size " << size.width << " x " << size.height << " at " << x << ","
                            << row;
        }
}

TEST_F(JgiRoundTrip, LargeStepsStoreEveryBlockAsItsTruncatedMean) {
    // Steps of 64 and 128, and 0 for q of 8 or more, keep every block flat.
    for (uint32_t q : {6u, 7u, 8u, 31u, 32u, 40u})
        for (Size size : kOddSizes) {
            Image picture = RandomPicture(size, q + size.height, 0, 255);
            Image decoded = WriteAndRead(picture, q);
            for (uint32_t row = 0; row < size.height; ++row)
                for (uint32_t x = 0; x < size.width; ++x)
                    for (uint32_t channel = 0; channel < 3; ++channel) {
                        // The block's 16 positions, the padding repeating the edge.
                        int sum = 0;
                        for (uint32_t blockRow = row / 4 * 4; blockRow < row / 4 * 4 + 4; ++blockRow)
                            for (uint32_t blockX = x / 4 * 4; blockX < x / 4 * 4 + 4; ++blockX)
                                sum += ChannelAt(picture, channel, std::min(blockX, size.width - 1),
                                                 std::min(blockRow, size.height - 1));
                        ASSERT_EQ(ChannelAt(decoded, channel, x, row), sum >> 4)
                            << "q " << q << " size " << size.width << " x " << size.height;
                    }
        }
}
