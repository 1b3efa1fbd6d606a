// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// The one random source of the process. A reseed only stores the seed; the next draw takes
// it up, initialises MT19937 from it and replaces it by its complement, so reseeding with
// the same value again restarts the same sequence.

// Stores seed for the next draw to take up.
void ReseedRandomSource(std::uint32_t seed);

// Reseeds from the millisecond tick counter (see SetTickSource).
void ReseedRandomSourceFromTicks();

// A uniform draw from 0..n-1, for n > 0.
std::int32_t DrawRandom(std::int32_t n);

// Milliseconds since some fixed point, wrapping at 2^32.
using TickSource = std::function<std::uint32_t()>;

// Replaces the tick counter, so that a test can pin the seed a new run takes; an empty
// function restores the system's counter. Returns the source that was in use.
TickSource SetTickSource(TickSource source);

// The system's millisecond tick counter.
std::uint32_t SystemTickCount();
