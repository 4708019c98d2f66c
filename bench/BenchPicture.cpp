// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchPicture.h"

#include <cmath>
#include <cstring>

#include "WholeRegion.h"

namespace {

// Builds one repeatable picture on first use and times operations on a second copy of it. The copy
// is refilled before each timed step, so an operation that writes in place starts from the same
// bytes every time. Only the pixel bytes are restored, so the working copy must keep its size.
Image MakePhotoLike() {
    Image photo;
    photo.Create(kBenchWidth, kBenchHeight);
    // The fixed seed gives the same grain on every run.
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < kBenchHeight; ++y) {
        uint8_t *row = photo.Pixels() + photo.OffsetOf(0, y);
        for (uint32_t x = 0; x < kBenchWidth; ++x) {
            // Broad colour washes like sky and ground, plus sensor grain.
            const double u = static_cast<double>(x) / kBenchWidth, v = static_cast<double>(y) / kBenchHeight;
            const double base[3] = {60 + 140 * v, 80 + 100 * u * v + 40 * std::sin(9 * u),
                                    40 + 150 * u + 30 * std::cos(7 * v)};
            for (int channel = 0; channel < 3; ++channel) {
                noise = noise * 1103515245u + 12345u;
                // The low bits of such a generator repeat after short cycles, so the upper half is
                // used. The remainder 0 to 24 less 12 gives grain from -12 to 12.
                const int grain = static_cast<int>((noise >> 16) % 25) - 12;
                const int value = static_cast<int>(base[channel]) + grain;
                // The third channel's base can fall to about 10, so grain of -12 gives -2; without
                // the clamp that would be stored as 254.
                row[x * 3 + channel] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
    }
    return photo;
}

}  // namespace

const Image &BenchPhoto() {
    static const Image photo = MakePhotoLike();
    return photo;
}

Image &WorkPhoto() {
    static Image work = [] {
        Image copy;
        copy.CopyFrom(BenchPhoto());
        return copy;
    }();
    return work;
}

void RestoreWorkPhoto() { std::memcpy(WorkPhoto().Pixels(), BenchPhoto().Pixels(), BenchPhoto().ByteCount()); }

void TimeOnWorkPhoto(benchmark::State &state, const RegionOperation &operation) {
    Image &work = WorkPhoto();
    for (auto _ : state) {
        state.PauseTiming();
        RestoreWorkPhoto();
        state.ResumeTiming();
        operation(WholeRegionOf(work));
        benchmark::ClobberMemory();
    }
}

benchmark::internal::Benchmark *RegisterTimed(const std::string &name, int repetitions,
                                              std::function<void(benchmark::State &)> body) {
    // The lambda holds its own copy of body, because the benchmark runs after this function has
    // returned. Real time is used so that work on a second thread counts towards the result.
    return benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State &state) { body(state); })
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
