#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: cross-builds the program and its tests for 64-bit Windows with MinGW-w64 and runs
# them under Wine; the tests also make the ZIP, the installer and the MSI (in
# build/windows/tests/wine/package), install, start and uninstall them, and build the program
# and the packages a second time to compare the bytes. The first run on a machine builds Qt for
# Windows, and the libraries it links, into ~/.cache/solvendo, which later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
bash scripts/setup.sh "${WINDOWS_PACKAGES[@]}"

# Whether Wine runs here, before the Qt for Windows is built.
cmake -P tests/wine/find_wine.cmake

SOLVENDO_QT_PREFIX=$(bash scripts/build-qt-mingw.sh)
export SOLVENDO_QT_PREFIX
cmake --workflow --preset windows
