# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced library, not a command: what the browser's scripts share, sourced from the
# repository's top folder: the packages (WEB_PACKAGES and any given as arguments).
source scripts/lib/packages.sh
bash scripts/setup.sh "${WEB_PACKAGES[@]}" "$@"
