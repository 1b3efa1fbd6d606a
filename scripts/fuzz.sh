#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the integer parse fuzzer with the release's clang and runs it for a fixed
# time, starting from the committed seed corpus. SOLVENDO_FUZZ_SECONDS sets the time (20 s by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh

seconds="${SOLVENDO_FUZZ_SECONDS:-20}"
build=build/fuzz

cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

# libFuzzer writes the inputs it finds into the first corpus folder: a scratch one, so that
# the committed seeds stay as they are.
rm -rf "$build/found"
mkdir -p "$build/found"
log="$build/fuzz.log"
if ! "$build/fuzz_integer_parse" -max_total_time="$seconds" -max_len=300 \
    -dict=tests/fuzz/integer_parse.dict -print_final_stats=1 -artifact_prefix="$build/" \
    "$build/found" tests/fuzz/corpus 2>"$log"; then
    tail -n 60 "$log"
    echo "The integer parse fuzzer failed; the input is in $build/crash-* (log: $log)." >&2
    exit 1
fi

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
echo "Integer parse fuzzer: $runs executions in ${seconds} s, $rate per second, no failure."
