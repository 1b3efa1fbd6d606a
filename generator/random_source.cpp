// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/random_source.h"

#include <chrono>
#include <random>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Keeps one Mersenne Twister for the whole process and turns its 32-bit outputs into integers
// below a given bound. Storing a seed touches nothing else; DrawRandom compares it with takenSeed
// and initialises the engine only when they differ or nothing has been taken yet. The tick source
// is consulted only by a reseed from ticks.
struct RandomSource
{
    std::uint32_t seed = 0;
    std::uint32_t takenSeed = 0;
    // Before the first draw and after a new seed, the engine must be initialised from the
    // seed; std::mt19937 itself then regenerates its block on the first output.
    bool mustTakeSeed = true;
    std::mt19937 engine;
    TickSource ticks;
};

RandomSource& Source()
{
    static RandomSource source;
    return source;
}

} // namespace

std::uint32_t SystemTickCount()
{
#ifdef _WIN32
    return GetTickCount();
#else
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
#endif
}

TickSource SetTickSource(TickSource source)
{
    return std::exchange(Source().ticks, std::move(source));
}

void ReseedRandomSource(std::uint32_t seed)
{
    Source().seed = seed;
}

void ReseedRandomSourceFromTicks()
{
    const RandomSource& source = Source();
    ReseedRandomSource(source.ticks ? source.ticks() : SystemTickCount());
}

std::int32_t DrawRandom(std::int32_t n)
{
    RandomSource& source = Source();
    if (source.seed != source.takenSeed)
        source.mustTakeSeed = true;
    if (source.mustTakeSeed) {
        source.engine.seed(source.seed);
        // Changing the stored seed makes a repeat visible: after seed 7 both fields hold
        // 0xFFFFFFF8, so storing 7 again differs and restarts the sequence.
        source.seed = ~source.seed;
        source.takenSeed = source.seed;
        source.mustTakeSeed = false;
    }
    const std::uint64_t y = source.engine();
    // Scales y from 0..2^32-1 down to 0..n-1: with n = 21, y = 2^31 gives 10.
    return static_cast<std::int32_t>((y * static_cast<std::uint64_t>(n)) >> 32);
}
