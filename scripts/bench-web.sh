#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds Solvendo's site for the browser and sets it beside its floor, the same form as
# static HTML without script or WebAssembly, in headless Chromium (bench/page/bench_page.py): the
# bytes of a first visit with gzip and brotli, the time to the window's first frame, and the
# time from a key press to its verdict on the screen. Arguments go to bench_page.py: the number
# of rounds, 20 by default. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/web-setup.sh brotli
cmake --preset wasm >/dev/null
cmake --build --preset wasm
PYTHONPATH=tools:tests/page /usr/bin/python3 bench/page/bench_page.py build/wasm/site "$@"
