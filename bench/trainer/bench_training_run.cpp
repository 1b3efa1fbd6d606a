// SPDX-License-Identifier: GPL-3.0-or-later
// The run alone, as the window drives it, without the controls that show it: Next (drawing an
// equation), Solve with the right answer, and for runs of one the Restart and the evaluation.
// Set beside bench_click_cycle, the difference is what showing the run costs.

#include "generator/random_source.h"
#include "tests/support/answers.h"
#include "trainer/training_run.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// One run that never ends: every cycle is a Next and a Solve.
void NextAndSolve(benchmark::State& state)
{
    SetTickSource([] { return 7u; });
    TrainingRun run;
    run.Advance(std::to_string(std::numeric_limits<std::int32_t>::max()));
    std::int64_t cycles = 0;
    for (auto _ : state) {
        AnswerShown(run);
        run.Advance({});
        ++cycles;
    }
    if (run.CorrectCount() != cycles)
        state.SkipWithError("the run did not count every right answer");
    SetTickSource({});
}

// Runs of one: every cycle reseeds, converts the count, shows, judges and evaluates.
void RunOfOne(benchmark::State& state)
{
    SetTickSource([] { return 7u; });
    TrainingRun run;
    const std::string count = "1";
    for (auto _ : state) {
        run.Advance(count);
        AnswerShown(run);
        run.Advance(count);
    }
    if (run.View().phase != RunPhase::Restart || run.CorrectCount() != 1)
        state.SkipWithError("the run of one did not end in its evaluation");
    SetTickSource({});
}

} // namespace

BENCHMARK(NextAndSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(RunOfOne)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
