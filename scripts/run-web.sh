#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the browser's site (build/wasm/site) and serves it on 127.0.0.1 with the
# site's own small server (tools/site_server.py), the one the page's tests use: the
# types of the site's files and the strict policy the page is tested under. Prints the address
# to open. SOLVENDO_WEB_PORT sets the port, 8000 by default. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/web-setup.sh
cmake --preset wasm >/dev/null
cmake --build --preset wasm

exec python3 tools/site_server.py build/wasm/site "${SOLVENDO_WEB_PORT:-8000}"
