#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts PROGRAM on a virtual X server and checks that its window's WM_CLASS is the
# StartupWMClass of DESKTOP_ENTRY, by which X11 shells tie the window to its launcher and
# icon. Without Xvfb it fails, as the other tests that need a tool beyond the build's do.
set -euo pipefail
program=$1
desktop_entry=$2
# shellcheck source=tests/support/shell.sh
source "$(dirname "$0")/../support/shell.sh"
need Xvfb xvfb
need xprop x11-utils
need xwininfo x11-utils

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb takes a free display and writes its number, so parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
if ! wait_for 100 test -s "$work/display"; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY

"$program" -platform xcb 2>"$work/program.log" &
program_pid=$!

if ! window=$(wait_for 100 program_window "$program_pid"); then
    cat "$work/program.log" >&2
    echo "The program showed no window" >&2
    exit 1
fi
check_window_class "$window" "$desktop_entry"
