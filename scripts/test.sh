#!/usr/bin/env bash
# Builds the program with its tests and benchmarks and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/setup.sh "${TEST_PACKAGES[@]}"
cmake --workflow --preset test
