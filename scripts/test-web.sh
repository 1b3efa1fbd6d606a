#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the run for the browser and its page, the site in build/wasm/site, and tests
# the page in headless Chromium, Firefox ESR and WebKitGTK and the run's script in Node.js.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/web-setup.sh
cmake --workflow --preset wasm
