// SPDX-License-Identifier: GPL-3.0-or-later
// ByteTableRow.h - replacing every byte of a run by its entry in a
// 256-entry table.
#pragma once

#include <cstddef>
#include <cstdint>

void ApplyByteTable(uint8_t *bytes, size_t count, const uint8_t (&table)[256]);
