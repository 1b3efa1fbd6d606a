#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: renders the window in the middle of a run into docs/screenshot.png, the README's picture.
# The equations are the same on every render; only a change to the window changes the file.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
bash scripts/setup.sh --build-depends "${RUN_PACKAGES[@]}"
cmake --workflow --preset release
mkdir -p docs
# Offscreen, so that no display is needed; the picture then has no window frame.
QT_QPA_PLATFORM=offscreen build/release/tools/solvendo_screenshot docs/screenshot.png
echo "Wrote docs/screenshot.png"
