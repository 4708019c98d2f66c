// SPDX-License-Identifier: GPL-3.0-or-later
// A quick timing of the blur, tone and blend routines, fast against plain,
// on a 24-megapixel picture (6000 x 4000), in memory passes (one in-place
// read-and-write pass over the picture's bytes). Build by hand:
//   g++ -O2 -std=c++20 -ffp-contract=off -Ieffects bench/BlurToneBlendTimes.cpp \
//       <build>/effects/libvelmora_effects.a -o /tmp/blur_times
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "Effects.h"

namespace {

// Measures one in-place pass over the picture first, then expresses each routine's median time as
// a multiple of it, so the figures relate to this machine's memory speed. Each fast form runs
// seven times; with the argument "plain" the plain form also runs once and the speed-up is
// printed. The rows share one picture that is not reset between runs, so the order of the rows
// decides which bytes a routine starts from.
constexpr int32_t kWidth = 6000, kHeight = 4000, kStride = (kWidth * 3 + 3) / 4 * 4;

// Needs at least one run, since the middle element of an empty list does not exist. Seven runs
// give the fourth shortest time, and an even number gives the upper of the two middle ones.
double MedianMilliseconds(const std::function<void()> &work, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    const bool withPlain = argc > 1 && std::strcmp(argv[1], "plain") == 0;
    // Rows are padded to a multiple of four bytes, which 6000 x 3 = 18000 already is, so each
    // buffer holds 4000 x 18000 = 72,000,000 bytes.
    std::vector<uint8_t> picture(static_cast<size_t>(kHeight) * kStride), other(picture.size()),
        scratch(picture.size());
    // The fixed seed makes the input bytes the same for every run of the program.
    std::mt19937 generator(3);
    // Because the rows have no padding, i / 3 % 6000 is the column; divided by 24 it forms a ramp
    // from 0 to 249, and each byte gets its own noise of 0 to 15.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint8_t>((i / 3 % 6000) / 24 + generator() % 16);
    for (uint8_t &byte : other) byte = static_cast<uint8_t>(generator());
    const PixelRegion whole{picture.data(), kHeight, kStride, 0, 0, kWidth, kHeight};
    const double pass = MedianMilliseconds(
        [&] {
            // The exclusive or makes each new byte depend on the old one, so the pass has to both
            // read and write.
            for (uint8_t &byte : picture) byte = static_cast<uint8_t>(byte ^ 1);
        },
        9);
    std::printf("memory pass %.2f ms\n", pass);
    struct Row {
        const char *name;
        // Both forms of a row take the same arguments, so that their times can be compared. The
        // lambdas refer to the buffers in main and must not outlive them.
        std::function<void()> fast, plain;
    } rows[] = {
        {"NeighbourBlur", [&] { NeighbourBlur(whole); }, [&] { NeighbourBlurPlain(whole); }},
        {"NeighbourBlurUsing", [&] { NeighbourBlurUsing(whole, scratch.data()); },
         [&] { NeighbourBlurUsingPlain(whole, scratch.data()); }},
        {"NeighbourBlurInPlace", [&] { NeighbourBlurInPlace(whole); }, [&] { NeighbourBlurInPlacePlain(whole); }},
        {"InvertRegion", [&] { InvertRegion(whole); }, [&] { InvertRegionPlain(whole); }},
        {"OffsetRegion", [&] { OffsetRegion(whole, 7); }, [&] { OffsetRegionPlain(whole, 7); }},
        {"ContrastRegion", [&] { ContrastRegion(whole, 1.07f); }, [&] { ContrastRegionPlain(whole, 1.07f); }},
        {"BlendRegions", [&] { BlendRegions(whole, other.data(), 0.5f); },
         [&] { BlendRegionsPlain(whole, other.data(), 0.5f); }},
        {"OverlayRegions", [&] { OverlayRegions(whole, other.data()); },
         [&] { OverlayRegionsPlain(whole, other.data()); }},
    };
    for (const Row &row : rows) {
        const double fast = MedianMilliseconds(row.fast, 7);
        if (withPlain) {
            // With a single run the median is simply that run's time.
            const double plain = MedianMilliseconds(row.plain, 1);
            // With a pass of 4 ms, a fast form of 20 ms counts as 5 passes, and a plain form of
            // 700 ms makes the speed-up 35.
            std::printf("%-22s fast %8.2f ms (%5.1f passes)  plain %9.1f ms  speed-up %6.1f\n", row.name, fast,
                        fast / pass, plain, plain / fast);
        } else {
            std::printf("%-22s fast %8.2f ms (%5.1f passes)\n", row.name, fast, fast / pass);
        }
    }
}
