// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-table lookup at every vector level: every byte value through
// tables that tell all 256 entries apart, runs of every length around the
// vector widths (the tails and the masked last bytes), and not a byte
// written beyond the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "ByteTableRow.h"
#include "VectorLevels.h"

namespace {

struct Table {
    uint8_t entries[256];
};

// Identity, its reverse, and two shuffles: a wrong row, half or lane shows.
std::vector<Table> Tables() {
    std::vector<Table> tables(4);
    std::iota(std::begin(tables[0].entries), std::end(tables[0].entries), 0);
    for (int i = 0; i < 256; ++i) tables[1].entries[i] = static_cast<uint8_t>(255 - i);
    std::mt19937 generator(256);
    for (size_t t = 2; t < tables.size(); ++t) {
        std::iota(std::begin(tables[t].entries), std::end(tables[t].entries), 0);
        std::shuffle(std::begin(tables[t].entries), std::end(tables[t].entries), generator);
    }
    return tables;
}

class ByteTableRow : public EveryVectorLevel {};

INSTANTIATE_EVERY_VECTOR_LEVEL(ByteTableRow);

TEST_P(ByteTableRow, EveryByteValueGetsItsEntry) {
    std::vector<uint8_t> bytes(3 * 256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    for (const Table &table : Tables()) {
        std::vector<uint8_t> run = bytes;
        ApplyByteTable(run.data(), run.size(), table.entries);
        for (size_t i = 0; i < run.size(); ++i) ASSERT_EQ(run[i], table.entries[bytes[i]]) << "byte " << i;
    }
}

TEST_P(ByteTableRow, RunsOfEveryLengthChangeOnlyTheirOwnBytes) {
    constexpr size_t kGuard = 80;  // beyond the run on both sides, wider than a vector
    std::mt19937 generator(9);
    const std::vector<Table> tables = Tables();
    const Table &table = tables[3];
    for (size_t length = 0; length <= 200; ++length) {
        std::vector<uint8_t> buffer(length + 2 * kGuard);
        for (uint8_t &byte : buffer) byte = static_cast<uint8_t>(generator());
        std::vector<uint8_t> expected = buffer;
        for (size_t i = kGuard; i < kGuard + length; ++i) expected[i] = table.entries[expected[i]];
        ApplyByteTable(buffer.data() + kGuard, length, table.entries);
        ASSERT_EQ(buffer, expected) << "run of " << length;
    }
}

}  // namespace
