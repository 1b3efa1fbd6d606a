#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Command: builds the program with its tests and benchmarks and runs the whole test suite; then
# fuzzes the integer parse for a fixed time, runs the suite again built with AddressSanitizer
# and UndefinedBehaviorSanitizer, builds and checks the Debian package and builds it again to
# compare the bytes, the same in clean chroots of Debian 13 (with the suite there too) and of
# unstable, tests the browser's build in Chromium, Firefox ESR and WebKitGTK, and last runs the
# Windows build's suite under Wine, whose summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/packages.sh
bash scripts/setup.sh --build-depends "${TEST_PACKAGES[@]}" "${CHROOT_HOST_PACKAGES[@]}"
cmake --workflow --preset test
bash scripts/fuzz.sh
cmake --workflow --preset asan
bash scripts/test-package.sh
bash scripts/test-release.sh trixie --suite
bash scripts/test-release.sh sid
bash scripts/test-web.sh
bash scripts/test-windows.sh
