# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced library, not a command: what the browser's scripts share, sourced from the
# repository's top folder: the packages (WEB_PACKAGES and any given as arguments).
source scripts/lib/packages.sh
bash scripts/setup.sh "${WEB_PACKAGES[@]}" "$@"
# The page tests' tools from npm, as tests/page/package-lock.json pins them: axe-core, the
# auditor, and scorm-again, the SCORM packages' platform; into the wasm preset's build folder, so that the source tree keeps no node_modules. Debian's nodejs comes
# without npm, which the npm package brings.
command -v npm >/dev/null || bash scripts/setup.sh npm
mkdir -p build/wasm/npm
cp tests/page/package.json tests/page/package-lock.json build/wasm/npm/
(cd build/wasm/npm && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
