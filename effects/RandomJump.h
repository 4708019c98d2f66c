// SPDX-License-Identifier: GPL-3.0-or-later
// RandomJump.h - the plug-ins' linear congruential generator as an affine
// map of its 32-bit state, and its jumps: k steps at once are again
// state * multiplier + increment (mod 2^32), found by repeated squaring.
// Routines use the jumps to draw the number of any pixel directly.
#pragma once

#include <cstdint>

constexpr uint32_t kRandomMultiplier = 1103515245u;
constexpr uint32_t kRandomIncrement = 12345u;

struct RandomJump {
    uint32_t multiplier = 1;
    uint32_t increment = 0;
};

inline uint32_t JumpState(const RandomJump &jump, uint32_t state) { return state * jump.multiplier + jump.increment; }

// `first`, then `second`.
inline RandomJump ChainJumps(const RandomJump &first, const RandomJump &second) {
    return {first.multiplier * second.multiplier, first.increment * second.multiplier + second.increment};
}

inline RandomJump JumpOfSteps(uint64_t steps) {
    RandomJump result, power{kRandomMultiplier, kRandomIncrement};
    for (; steps != 0; steps >>= 1) {
        if (steps & 1) result = ChainJumps(result, power);
        power = ChainJumps(power, power);
    }
    return result;
}

// The number NextRandom returns for a state it has just reached.
inline int32_t RandomValueOf(uint32_t state) { return static_cast<int32_t>((state >> 16) & 0x7FFF); }

// One step of the generator on a local state, and the number it gives.
inline int32_t NextRandomOf(uint32_t &state) {
    state = state * kRandomMultiplier + kRandomIncrement;
    return RandomValueOf(state);
}
