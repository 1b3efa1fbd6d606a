#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds Solvendo's site for the browser and sets it beside its floor, the same form as
# static HTML without script or WebAssembly, in headless Chromium (bench/page/bench_page.py): the
# bytes of a first visit with gzip and brotli, the time to the window's first frame, and the
# time from a key press to its verdict on the screen. Arguments go to bench_page.py: the number
# of rounds, 20 by default. Then the SCORM packages' figures (bench/page/bench_scorm.py): their
# bytes, the calls a platform receives during a run, and what the reports add to a key press.
# Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/web-setup.sh brotli
cmake --preset wasm >/dev/null
cmake --build --preset wasm
PYTHONPATH=tools:tests/page /usr/bin/python3 bench/page/bench_page.py build/wasm/site "$@"
# The SCORM packages, in a platform played by scorm-again, which web-setup.sh installed.
PYTHONPATH=tools:tests/page /usr/bin/python3 bench/page/bench_scorm.py \
    build/wasm/Solvendo-*-scorm12.zip build/wasm/Solvendo-*-scorm2004.zip \
    build/wasm/npm/node_modules/scorm-again/dist/scorm-again.js
