#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
bash scripts/setup.sh --build-depends "${RUN_PACKAGES[@]}"
cmake --workflow --preset release
exec build/release/app/solvendo "$@"
