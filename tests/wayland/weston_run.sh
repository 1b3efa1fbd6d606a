#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: weston_run.sh xwayland|wayland PROGRAM MAXIMISE_TEST DESKTOP_ENTRY
# Starts Weston's headless compositor in a runtime folder of its own, with no other display
# and, for "xwayland", Weston's X server, as a Wayland desktop has by default. PROGRAM must
# start there on the X server when there is one (its WM_CLASS the desktop entry's
# StartupWMClass), and otherwise on Wayland (its app id the desktop entry's name).
# MAXIMISE_TEST then maximises the window and the error dialog on the X server. Without one
# it is not run: Qt 6.4's wayland platform commits the fixed size to a maximised configure,
# and Weston ends the program for it.
set -euo pipefail
mode=$1
program=$2
maximise_test=$3
desktop_entry=$4
# shellcheck source=tests/support/shell.sh
source "$(dirname "$0")/../support/shell.sh"
need weston weston
need xprop x11-utils
need xwininfo x11-utils
[ "$mode" = wayland ] || need Xwayland xwayland

work=$(mktemp -d)
weston_pid=
program_pid=
session_bus_pid=
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
cleanup() {
    stop "$program_pid"
    # Weston ends its X server and shell clients, and removes the X server's lock and socket.
    stop "$weston_pid"
    stop "$session_bus_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    for log in "$work"/*.log; do
        echo "--- $(basename "$log")" >&2
        tail -n 30 "$log" >&2
    done
    echo "$1" >&2
    exit 1
}

unset DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM
# A session bus of its own, not the user's: without one, libdbus would start one.
use_session_bus "$(dirname "$0")/../support/session-bus.conf" "$work" ||
    fail "The session bus did not start"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-solvendo
xwayland=()
[ "$mode" = wayland ] || xwayland=(--xwayland)
# --debug lets weston-debug read the scene graph, where the test finds the windows.
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug \
    "${xwayland[@]}" --log="$work/weston.log" >"$work/weston-output.log" 2>&1 &
weston_pid=$!
wait_for 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "Weston did not start"
if [ "$mode" = xwayland ]; then
    # Weston takes the first free display number and starts its X server on the first client.
    wait_for 100 grep -q "xserver listening on display" "$work/weston.log" ||
        fail "Weston's X server did not start"
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
        "$work/weston.log" | head -n 1)
    export DISPLAY
fi

WAYLAND_DEBUG=1 "$program" 2>"$work/program.log" &
program_pid=$!

if [ "$mode" = xwayland ]; then
    if ! window=$(wait_for 100 program_window "$program_pid"); then
        grep -q "xdg_toplevel" "$work/program.log" &&
            fail "The program started on Wayland, not on Weston's X server $DISPLAY"
        fail "The program showed no window on Weston's X server $DISPLAY"
    fi
    echo -n "On Weston's X server: "
    check_window_class "$window" "$desktop_entry" ||
        fail "The window's class is not the desktop entry's"
else
    expected=$(basename "$desktop_entry" .desktop)
    wait_for 100 grep -q "set_app_id(" "$work/program.log" ||
        fail "The program showed no window on Weston"
    app_id=$(grep -o 'set_app_id("[^"]*")' "$work/program.log" | head -n 1)
    echo "On Weston without an X server: $app_id; desktop entry $expected"
    [ "$app_id" = "set_app_id(\"$expected\")" ] || fail "The app id is not the desktop entry's name"
fi
stop "$program_pid"
program_pid=

if [ "$mode" = xwayland ]; then
    "$maximise_test" -platform xcb >"$work/maximise.log" 2>&1 || fail "Maximising failed"
    grep -E "^(PASS|Totals)" "$work/maximise.log"
fi
