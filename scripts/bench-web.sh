#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Solvendo's site and the one-label page for the browser and sets them side by side in
# headless Chromium (bench/web/bench_page.py): the bytes sent with gzip and brotli, and the time
# to the window's first frame. Arguments go to bench_page.py: the number of rounds, 20 by
# default. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-setup.sh brotli
cmake --preset wasm "${wasm_fresh[@]}" >/dev/null
cmake --build --preset wasm --target all label_site
/usr/bin/python3 bench/web/bench_page.py build/wasm/site build/wasm/label-site "$@"
