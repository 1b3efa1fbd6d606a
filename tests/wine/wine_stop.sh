#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ends what wine_start.sh started. wine_stop.sh <env.sh>
set -uo pipefail
# shellcheck source=tests/wine/env.sh.in
source "$1"
"$wineserver" -k >/dev/null 2>&1
if [ -f "$wine_dir/xvfb.pid" ]; then
    kill "$(cat "$wine_dir/xvfb.pid")" 2>/dev/null
    rm -f "$wine_dir/xvfb.pid" "$wine_dir/display"
fi
exit 0
