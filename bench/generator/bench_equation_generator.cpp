// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/equation_generator.h"
#include "generator/random_source.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

// The generator is bound by its draws: compare draws_per_second of the equation benchmarks with
// items_per_second of BM_DrawRandom to see how close it comes to that limit.

namespace {

constexpr std::uint32_t Seed = 20240611;
constexpr std::int32_t Widest = std::numeric_limits<std::int32_t>::max();

std::int32_t Scaled(std::uint32_t y)
{
    return static_cast<std::int32_t>((std::uint64_t{y} * static_cast<std::uint64_t>(Widest)) >> 32);
}

// How many draws the source has handed out since it took up seed: the position of its next
// outputs in the sequence of that seed. Measured from outside, so the generator needs no counter.
double DrawsTakenSince(std::uint32_t seed)
{
    std::array<std::int32_t, 4> next;
    for (std::int32_t& value : next)
        value = DrawRandom(Widest);
    std::mt19937 reference(seed);
    std::array<std::int32_t, 4> window;
    for (std::int32_t& value : window)
        value = Scaled(static_cast<std::uint32_t>(reference()));
    double position = 0;
    while (window != next) {
        std::shift_left(window.begin(), window.end(), 1);
        window.back() = Scaled(static_cast<std::uint32_t>(reference()));
        ++position;
    }
    return position;
}

void ReportDraws(benchmark::State& state)
{
    const double draws = DrawsTakenSince(Seed);
    state.SetItemsProcessed(state.iterations());
    state.counters["draws_per_equation"] = draws / static_cast<double>(state.iterations());
    state.counters["draws_per_second"] = benchmark::Counter(draws, benchmark::Counter::kIsRate);
}

void BM_GenerateEquation(benchmark::State& state)
{
    ReseedRandomSource(Seed);
    // Reused like the run state's text, so the string keeps its buffer.
    std::string text;
    SolutionCode solution = NO_ANSWER;
    for (auto _ : state) {
        GenerateEquation(text, solution);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(solution);
    }
    ReportDraws(state);
}
BENCHMARK(BM_GenerateEquation);

// The coefficients alone, without text and solution code.
void BM_DrawEquation(benchmark::State& state)
{
    ReseedRandomSource(Seed);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawEquation());
    ReportDraws(state);
}
BENCHMARK(BM_DrawEquation);

void BM_DrawRandom(benchmark::State& state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    ReseedRandomSource(Seed);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawRandom(n));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawRandom)->Arg(2)->Arg(11)->Arg(21);

} // namespace
