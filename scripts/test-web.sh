#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for the browser, with its site in build/wasm/site, and tests the page in
# headless Chromium. The first run on a machine builds Qt for WebAssembly into
# ~/.cache/solvendo, which later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-setup.sh
cmake --workflow --preset wasm "${wasm_fresh[@]}"
