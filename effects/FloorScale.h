// SPDX-License-Identifier: GPL-3.0-or-later
// FloorScale.h - floor(d * f) for a whole number d in -255..255 and a
// single-precision f, in 16- and 32-bit integer arithmetic, so that vector
// code can form it exactly.
//
// f is m / 2^s with m a whole number below 2^24 in size. Splitting
// m = high * 2^12 + low (both of m's sign, each below 2^12 in size) gives
//   floor(d * m / 2^s) = floor((d * high + floor(d * low / 2^12)) / 2^(s - 12))
// because adding a whole number commutes with floor, and so does dividing
// by a whole number. floor(d * low / 2^12) is the high half of the 16-bit
// product (2 * d) * (8 * low). The form exists for 12 <= s <= 44: below 12
// every d other than 0 moves a channel past either end anyway, and up to 44
// a channel plus d * f is still exact in double, so truncating that sum
// agrees with the channel plus this floor wherever the result is not
// clamped to 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

struct FloorScale {
    int16_t high = 0;
    int16_t low = 0;
    int32_t shift = 0;  // s - 12, 0..32
};

// The integer steps the vector code takes, one lane at a time.
inline int32_t FloorScaled(int32_t d, const FloorScale &scale) {
    const int32_t belowTwelveBits = (2 * d * 8 * scale.low) >> 16;
    const int32_t sum = d * scale.high + belowTwelveBits;
    return sum >> (scale.shift > 31 ? 31 : scale.shift);
}

// A check of an integer form against the double product for every d,
// cheap enough to make on each call. Values beyond +-512 clamp every
// channel alike, so they only need to agree on their side.
template <typename IntegerForm>
bool FloorFormMatches(const IntegerForm &floorScaled, float factor) {
    const auto limit = [](double value) { return value < -512.0 ? -512.0 : value > 512.0 ? 512.0 : value; };
    for (int32_t d = -255; d <= 255; ++d)
        if (limit(std::floor(static_cast<double>(d) * static_cast<double>(factor))) !=
            limit(static_cast<double>(floorScaled(d))))
            return false;
    return true;
}

inline bool FloorScaleMatches(const FloorScale &scale, float factor) {
    return FloorFormMatches([&scale](int32_t d) { return FloorScaled(d, scale); }, factor);
}

// The form of `factor`, or none where it has no exact one.
inline std::optional<FloorScale> FloorScaleFor(float factor) {
    if (factor == 0.0f) return FloorScale{};
    if (!std::isfinite(factor)) return std::nullopt;
    int exponent = 0;
    const double fraction = std::frexp(static_cast<double>(factor), &exponent);
    const int32_t s = 24 - exponent;
    if (s < 12 || s > 44) return std::nullopt;
    const auto m = static_cast<int32_t>(std::ldexp(fraction, 24));
    const FloorScale scale{static_cast<int16_t>(m / 4096), static_cast<int16_t>(m % 4096), s - 12};
    if (!FloorScaleMatches(scale, factor)) return std::nullopt;
    return scale;
}

// The one-multiply form for 32-bit lanes: floor(d * f) = (d * multiplier)
// >> shift (arithmetic), multiplier / 2^shift a fraction close enough to f
// that no d in -255..255 tells them apart. The shift is the largest that
// keeps every product within 32 bits; the nearest multiplier and its
// neighbours are tried. As above, f must not be so small (s above 44) that
// a channel plus d * f rounds in double.
struct WideFloorScale {
    int32_t multiplier = 0;
    int32_t shift = 0;
};

inline int32_t FloorScaled(int32_t d, const WideFloorScale &scale) { return (d * scale.multiplier) >> scale.shift; }

inline std::optional<WideFloorScale> WideFloorScaleFor(float factor) {
    if (factor == 0.0f) return WideFloorScale{};
    if (!std::isfinite(factor)) return std::nullopt;
    int exponent = 0;
    std::frexp(static_cast<double>(factor), &exponent);
    if (24 - exponent > 44) return std::nullopt;
    constexpr double kLargestMultiplier = 2147483647.0 / 255.0;
    for (int32_t shift = 31; shift >= 0; --shift) {
        const double nearest = std::round(std::ldexp(static_cast<double>(factor), shift));
        if (std::fabs(nearest) + 2.0 > kLargestMultiplier) continue;
        for (const double step : {0.0, 1.0, -1.0, 2.0, -2.0}) {
            const WideFloorScale scale{static_cast<int32_t>(nearest + step), shift};
            if (FloorFormMatches([&scale](int32_t d) { return FloorScaled(d, scale); }, factor)) return scale;
        }
        return std::nullopt;
    }
    return std::nullopt;
}
