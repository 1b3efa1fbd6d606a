# SPDX-License-Identifier: GPL-3.0-or-later
# What the browser's scripts share, sourced from the repository's top folder: the packages
# (WEB_PACKAGES and any given as arguments), the Qt for WebAssembly, its folder exported as
# SOLVENDO_QT_WASM_PREFIX, and in wasm_fresh the option that has the wasm preset configure
# build/wasm afresh when it was configured with another Qt: a Qt built with other options has
# another folder, which a configured build folder would not follow.
source scripts/packages.sh
bash scripts/setup.sh --build-depends "${WEB_PACKAGES[@]}" "$@"

SOLVENDO_QT_WASM_PREFIX=$(bash scripts/build-qt-wasm.sh)
export SOLVENDO_QT_WASM_PREFIX
wasm_fresh=()
if [ -f build/wasm/CMakeCache.txt ] &&
    ! grep -q "^Qt6_DIR:PATH=$SOLVENDO_QT_WASM_PREFIX/" build/wasm/CMakeCache.txt; then
    wasm_fresh=(--fresh)
fi
