#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the browser's site (build/wasm/site) and serves it on 127.0.0.1 with Python's
# http.server, the .wasm as application/wasm and the manifest as application/manifest+json;
# prints the address to open. SOLVENDO_WEB_PORT
# sets the port, 8000 by default. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/web-setup.sh
cmake --preset wasm >/dev/null
cmake --build --preset wasm

port=${SOLVENDO_WEB_PORT:-8000}
echo "Solvendo is served at http://127.0.0.1:$port/"
exec python3 - "$port" build/wasm/site <<'SERVER'
import functools
import http.server
import sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json"}

port, folder = int(sys.argv[1]), sys.argv[2]
server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
server.serve_forever()
SERVER
