// SPDX-License-Identifier: GPL-3.0-or-later
// The fast neighbour blurs against their plain forms: byte-identical on
// random pictures of awkward sizes, on random rectangles and on the whole
// picture, padding included; and the integer mix against the double one
// for every pair of channel values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BlurMix.h"
#include "Effects.h"
#include "PluginHarness.h"
#include "RegionChecks.h"
#include "TestSupport.h"
#include "VectorLevels.h"

namespace {

// Sizes beyond the awkward ones: rows long enough for the widest vector
// blocks and their overlapping last block, rows of more than one piece of
// the in-place pass (1024 pixels), and pictures where the in-place pass
// runs sixteen rows side by side (at least 512 pixels by 16 rows): a last
// group of fewer rows, a last piece of one pixel or a few, and rows just
// wide enough.
std::vector<std::pair<int32_t, int32_t>> BlurSizes() {
    std::vector<std::pair<int32_t, int32_t>> sizes = AwkwardSizes();
    for (const auto &size : std::vector<std::pair<int32_t, int32_t>>{
             {6, 4},    {7, 6},    {11, 5},   {12, 3},   {17, 4},    {33, 3},   {45, 2},   {64, 3},
             {97, 5},   {1, 40},   {200, 1},  {1023, 2}, {1024, 3},  {1025, 2}, {2051, 3}, {3075, 2},
             {512, 16}, {513, 17}, {545, 33}, {611, 47}, {1043, 21}, {900, 16}})
        sizes.push_back(size);
    return sizes;
}

// Random bytes, or (with `extremes`) only 0 and 255 so that every mix has
// the largest differences of either sign.
void Fill(PixelBuffer &picture, std::mt19937 &generator, bool extremes) {
    picture.FillRandom(generator);
    if (extremes)
        for (uint8_t &byte : picture.bytes) byte = byte & 1 ? 255 : 0;
}

enum class Form { Copied, Using, InPlace };

const char *NameOf(Form form) {
    switch (form) {
        case Form::Copied: return "NeighbourBlur";
        case Form::Using: return "NeighbourBlurUsing";
        default: return "NeighbourBlurInPlace";
    }
}

void RunFast(Form form, PixelBuffer &p, const Region &r) {
    if (form == Form::Copied) {
        ASSERT_TRUE(NeighbourBlur(RegionOf(p, r)));
    } else if (form == Form::Using) {
        std::vector<uint8_t> scratch(p.bytes.size(), 0x5A);
        NeighbourBlurUsing(RegionOf(p, r), scratch.data());
    } else {
        ASSERT_TRUE(NeighbourBlurInPlace(RegionOf(p, r)));
    }
}

void RunPlain(Form form, PixelBuffer &p, const Region &r) {
    if (form == Form::InPlace)
        ASSERT_TRUE(NeighbourBlurInPlacePlain(RegionOf(p, r)));
    else
        ASSERT_TRUE(NeighbourBlurPlain(RegionOf(p, r)));
}

void ExpectSameBytesAsPlain(Form form, PixelBuffer &picture, const Region &region) {
    PixelBuffer expected = picture;
    RunPlain(form, expected, region);
    RunFast(form, picture, region);
    ExpectSameBytes(expected, picture,
                    std::string(NameOf(form)) + " on " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " " + Describe(region));
}

void ExpectSameBytesAsPlainOnRandomRectangles() {
    std::mt19937 generator(1313);
    for (Form form : {Form::Copied, Form::Using, Form::InPlace})
        for (const auto &[width, height] : BlurSizes())
            for (int trial = 0; trial < 4; ++trial) {
                PixelBuffer picture(width, height);
                Fill(picture, generator, trial == 3);
                const Region region = trial >= 2 ? WholeRegion(picture) : RandomRegion(generator, width, height);
                ExpectSameBytesAsPlain(form, picture, region);
            }
}

// Pictures of more than a megabyte, where the copied blur works in two
// halves of the rows on two threads: odd and even row counts, so that the
// halves meet on either kind of row, in-place blurs whose last group of
// sixteen rows is short, and a rectangle away from every edge.
void ExpectSameBytesAsPlainOnLargePictures() {
    std::mt19937 generator(4242);
    for (const auto &[width, height] : std::vector<std::pair<int32_t, int32_t>>{{701, 523}, {1030, 400}})
        for (const Region &region : {Region{0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)},
                                     Region{3, 2, static_cast<uint32_t>(width) - 2, static_cast<uint32_t>(height) - 5}})
            for (Form form : {Form::Copied, Form::Using, Form::InPlace}) {
                PixelBuffer picture(width, height);
                Fill(picture, generator, false);
                ExpectSameBytesAsPlain(form, picture, region);
            }
}

}  // namespace

TEST(NeighbourBlurMix, IntegerMixEqualsDoubleMixForEveryPair) {
    for (int32_t c = 0; c < 256; ++c)
        for (int32_t n = 0; n < 256; ++n) {
            const int32_t expected = static_cast<int32_t>(static_cast<double>(n - c) * static_cast<double>(0.2f) + c);
            ASSERT_EQ(MixChannel(c, n), expected) << "c " << c << ", n " << n;
        }
}

class NeighbourBlurFast : public EveryVectorLevel {};

INSTANTIATE_EVERY_VECTOR_LEVEL(NeighbourBlurFast);

TEST_P(NeighbourBlurFast, SameBytesAsPlainOnRandomRectangles) { ExpectSameBytesAsPlainOnRandomRectangles(); }

TEST_P(NeighbourBlurFast, LargePicturesGiveTheSameBytesAsPlain) { ExpectSameBytesAsPlainOnLargePictures(); }

TEST_P(NeighbourBlurFast, RepeatedPassesStayIdentical) {
    // Later passes see smoother pictures with many small differences, where
    // the downward truncation of exact fifths shows.
    std::mt19937 generator(77);
    for (Form form : {Form::Using, Form::InPlace}) {
        PixelBuffer picture(53, 29);
        Fill(picture, generator, false);
        const Region region = RandomRegion(generator, 53, 29);
        PixelBuffer expected = picture;
        for (int pass = 0; pass < 12; ++pass) {
            RunPlain(form, expected, region);
            RunFast(form, picture, region);
        }
        ExpectSameBytes(expected, picture, std::string(NameOf(form)) + " twelve passes " + Describe(region));
    }
}

TEST_P(NeighbourBlurFast, EmptyRectanglesChangeNothing) {
    std::mt19937 generator(5);
    const Region empties[] = {{3, 2, 3, 6}, {4, 1, 2, 5}, {0, 4, 5, 4}, {1, 5, 6, 2}};
    for (Form form : {Form::Copied, Form::Using, Form::InPlace})
        for (const Region &region : empties) {
            PixelBuffer picture(9, 7);
            Fill(picture, generator, false);
            const PixelBuffer before = picture;
            RunFast(form, picture, region);
            ExpectSameBytes(before, picture, std::string(NameOf(form)) + " " + Describe(region));
        }
}
