#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts PROGRAM on a virtual X server and checks that its window's WM_CLASS is the
# StartupWMClass of DESKTOP_ENTRY, by which X11 shells tie the window to its launcher and
# icon. Ends with 77, which the test counts as skipped, when there is no Xvfb to run it on.
set -euo pipefail
program=$1
desktop_entry=$2

if ! command -v Xvfb >/dev/null; then
    echo "Xvfb not found (Debian package xvfb): not checked"
    exit 77
fi
for tool in xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool not found: install the Debian package x11-utils" >&2
        exit 1
    fi
done

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
if [ -z "$expected" ]; then
    echo "$desktop_entry has no StartupWMClass" >&2
    exit 1
fi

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
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")

"$program" -platform xcb 2>"$work/program.log" &
program_pid=$!

# The program's one mapped window; Qt's helper windows are never mapped.
window_class=
for _ in $(seq 100); do
    for id in $(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}'); do
        if xwininfo -id "$id" | grep -q "Map State: IsViewable" &&
            xprop -id "$id" _NET_WM_PID | grep -q "= $program_pid\$"; then
            window_class=$(xprop -id "$id" WM_CLASS)
            break 2
        fi
    done
    sleep 0.1
done
if [ -z "$window_class" ]; then
    cat "$work/program.log" >&2
    echo "The program showed no window" >&2
    exit 1
fi

# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$window_class")
echo "$window_class; StartupWMClass=$expected"
if [ "$class" != "$expected" ]; then
    echo "The window's class \"$class\" is not the desktop entry's \"$expected\"" >&2
    exit 1
fi
