// SPDX-License-Identifier: GPL-3.0-or-later
// AddressSpaceCap.h - running a piece of a test in a child process whose
// address space is capped a little above what it already uses, so that
// any large allocation inside fails as if memory had run out.
#pragma once

#include <cstddef>
#include <functional>

// Caps this process's address space at what it uses plus `headroom`
// bytes; false when the cap cannot be set.
bool CapAddressSpace(size_t headroom);

// Forks; the child caps its address space at what it uses plus `headroom`
// bytes, runs `body` and exits with its result. Returns that result, or
// 128 + the signal number when the child was killed, or 125 when no cap
// could be set.
int RunWithAddressSpaceCap(size_t headroom, const std::function<int()> &body);
