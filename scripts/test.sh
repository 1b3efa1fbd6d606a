#!/usr/bin/env bash
# Builds the program with its tests and benchmarks and runs the whole test suite; then runs
# it again built with AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes the
# integer parse for a fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/setup.sh "${TEST_PACKAGES[@]}"
cmake --workflow --preset test
cmake --workflow --preset asan
bash scripts/fuzz.sh
